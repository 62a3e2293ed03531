#include "tests/support/LogDocument.h"

std::unique_ptr<CVoskelDoc> makeDocument()
{
    auto doc = std::make_unique<CVoskelDoc>();
    doc->OnNewDocument();
    return doc;
}
