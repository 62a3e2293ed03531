/*
 * Turns keys typed in a tree into a selection by asking the provider. The event filter sees the
 * tree's events before the tree does: typed takes printable text, type decides where the search
 * begins, and select asks and moves the selection, while F3 enters at findNext. m_text outlives a
 * pause, so that F3 can still use it and the next text can be compared with it; a model reset
 * clears it.
 */
#include "platform/ui/TreeKeyboardSearch.h"

#include "platform/core/Clock.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

// "bbb": one key typed again and again.
bool isOneKeyRepeated(const QString& text) { return text.size() > 1 && text.count(text.front()) == text.size(); }

} // namespace

TreeKeyboardSearch::TreeKeyboardSearch(QTreeWidget* tree, CTreeCtrl::SearchProvider provider)
    : QObject(tree), m_tree(tree), m_provider(std::move(provider))
{
    setObjectName(QLatin1String(kObjectName));
    // Refilling the tree ends every search: its items are gone.
    connect(tree->model(), &QAbstractItemModel::modelReset, this, &TreeKeyboardSearch::forget);
    tree->installEventFilter(this);
}

bool TreeKeyboardSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_tree)
        return false;
    if (event->type() == QEvent::InputMethod) {
        // A character composed by an input method ("é" from a dead key)
        // searches as a typed one does.
        auto* input = static_cast<QInputMethodEvent*>(event);
        return input->preeditString().isEmpty() && isPrintable(input->commitString()) && typed(input->commitString());
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // F3 can arrive first as a ShortcutOverride: accepting that makes Qt deliver it as a key
    // press, and searching on the press alone keeps one keystroke from moving two matches.
    if (key->key() == Qt::Key_F3 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // F3 belongs to the tree even if a shortcut of the window has it.
        if (event->type() == QEvent::KeyPress)
            findNext();
        event->accept();
        return true;
    }
    return event->type() == QEvent::KeyPress && isTyping(*key) && typed(key->text());
}

bool TreeKeyboardSearch::isPrintable(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

bool TreeKeyboardSearch::isTyping(const QKeyEvent& key)
{
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && isPrintable(key.text());
}

bool TreeKeyboardSearch::typed(const QString& keys)
{
    const std::int64_t now = Clock::milliseconds();
    const bool newText = m_text.isEmpty() || pausedBeforeThisKey(now);
    if (newText && keys == QLatin1String(" "))
        return false;
    m_lastKeyAt = now;
    type(keys, newText);
    return true;
}

// With an interval of 400 ms and the last key at 1000, a key at 1400 continues the text and one at
// 1401 starts a new one.
bool TreeKeyboardSearch::pausedBeforeThisKey(std::int64_t now) const
{
    // A clock that went back (one fixed, then running again) counts as a pause.
    return !m_lastKeyAt || now < *m_lastKeyAt || now - *m_lastKeyAt > QApplication::keyboardInputInterval();
}

void TreeKeyboardSearch::type(const QString& keys, bool newText)
{
    QTreeWidgetItem* current = m_tree->currentItem();
    if (newText) {
        // The old text and the current item are saved before m_text is overwritten. When "br" is
        // typed again after a pause, its "b" may select an earlier item; at "r" the texts are
        // equal, and the search goes on from the saved item, not from where "b" led.
        m_previousText = m_text;
        m_previousItem = current ? QPersistentModelIndex(m_tree->indexFromItem(current)) : QPersistentModelIndex();
        m_text = keys;
    } else {
        m_text += keys;
    }
    if (!m_previousText.isEmpty() && m_text.compare(m_previousText, Qt::CaseInsensitive) == 0)
        select(m_text, m_tree->itemFromIndex(m_previousItem), true);
    else
        select(m_text, newText ? nullptr : current, false);
}

void TreeKeyboardSearch::findNext()
{
    if (!m_text.isEmpty())
        select(m_text, m_tree->currentItem(), true);
}

void TreeKeyboardSearch::select(const QString& text, HTREEITEM from, bool skipFrom)
{
    HTREEITEM found = m_provider(text, from, skipFrom);
    // "bbb" is tried as a whole first; failing that, "b" is searched past the current item, so
    // each press moves on by one match.
    if (!found && isOneKeyRepeated(text))
        found = m_provider(text.left(1), m_tree->currentItem(), true);
    if (found)
        CTreeCtrl(m_tree).SelectItem(found);
}

void TreeKeyboardSearch::forget()
{
    m_text.clear();
    m_previousText.clear();
    m_previousItem = QPersistentModelIndex();
    m_lastKeyAt.reset();
}
