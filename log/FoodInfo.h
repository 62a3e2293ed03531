#pragma once
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/SharedText.h"

#include <cstddef>
#include <memory>

// One line of the intake log: a food eaten at one moment, its servings and
// the protein grams it gave. A plain value holder: it computes and checks
// nothing, so the grams are kept exactly as the dialog worked them out. The
// texts are shared with the copies of the entry and, once read from a file,
// with the other entries of the same food there.
class CFoodInfo final : public CObject {
public:
    // Empty texts, date 0.0 (valid), no servings and no protein; the archive
    // fills it when a log is read.
    CFoodInfo() = default;
    // The name comes before the type here, unlike the fields.
    CFoodInfo(CString foodName, CString foodType, COleDateTime date, double servings, double proteinGrams);
    // The same with texts that the entry shares with their other holders.
    CFoodInfo(SharedText foodName, SharedText foodType, COleDateTime date, double servings, double proteinGrams);
    CFoodInfo(const CFoodInfo&) = default;
    CFoodInfo(CFoodInfo&&) noexcept = default;
    CFoodInfo& operator=(const CFoodInfo&) = default;
    CFoodInfo& operator=(CFoodInfo&&) noexcept = default;
    ~CFoodInfo() override = default;

    // Replaces all five fields in place, so the entry keeps its place in the log.
    void Update(CString foodName, CString foodType, COleDateTime date, double servings, double proteinGrams);

    const CString& GetFoodName() const { return m_foodName.str(); }
    const CString& GetFoodType() const { return m_foodType.str(); }
    // The same texts as shared with other entries.
    const SharedText& SharedFoodName() const { return m_foodName; }
    const SharedText& SharedFoodType() const { return m_foodType; }
    COleDateTime GetDate() const { return m_date; }
    double GetServings() const { return m_servings; }
    double GetProteinGrams() const { return m_proteinGrams; }

    const CRuntimeClass* GetRuntimeClass() const override { return &classCFoodInfo; }
    // The entry block of a log file: protein grams, servings, date, food name, food type.
    void Serialize(CArchive& ar) override;
    // The smallest entry block: a tag, two doubles, a date, two empty texts.
    static constexpr std::size_t kSmallestBlock = 2 + 8 + 8 + 4 + 8 + 1 + 1;

    // "CFoodInfo", schema 1; its factory makes a default entry.
    static const CRuntimeClass classCFoodInfo;
    static std::unique_ptr<CObject> CreateObject();

private:
    SharedText m_foodType;
    COleDateTime m_date;
    double m_servings = 0.0;
    SharedText m_foodName;
    double m_proteinGrams = 0.0;
};

// Registers the run-time classes that log files hold, so that reading a log
// can create its entries by class name. Called once at start-up; calling it
// again is harmless.
void registerLogClasses();
