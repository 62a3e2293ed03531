#pragma once
#include "platform/ui/TreeCtrl.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

#include <cstdint>
#include <optional>

class QKeyEvent;

// A tree's search by typing, as CTreeCtrl::SetSearchProvider describes it:
// it watches the tree's keys, asks the provider what the text typed so far
// finds, and lives as the tree's child. Pauses are measured on the Clock.
class TreeKeyboardSearch : public QObject {
    Q_OBJECT

public:
    TreeKeyboardSearch(QTreeWidget* tree, CTreeCtrl::SearchProvider provider);

    static constexpr const char* kObjectName = "keyboardSearch";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isPrintable(const QString& text);
    static bool isTyping(const QKeyEvent& key);
    // Takes keys the user typed into the search; false leaves them to the tree.
    bool typed(const QString& keys);
    bool pausedBeforeThisKey(std::int64_t now) const;
    void type(const QString& keys, bool newText);
    void findNext();
    // Selects what the text finds from `from`, or what its one repeated key
    // finds; keeps the selection when nothing matches.
    void select(const QString& text, HTREEITEM from, bool skipFrom);
    void forget();

    QTreeWidget* m_tree;
    CTreeCtrl::SearchProvider m_provider;
    QString m_text; // typed since the last pause
    std::optional<std::int64_t> m_lastKeyAt;
    // The text before the last pause, and the item current when it ended.
    QString m_previousText;
    QPersistentModelIndex m_previousItem;
};
