#pragma once
#include "dialogs/FoodEatenDlg.h"
#include "log/DateGramsColumn.h"
#include "log/DayWatch.h"
#include "log/FoodInfo.h"
#include "log/History.h"
#include "log/HistoryFile.h"
#include "log/LogHistoryKeeper.h"
#include "log/RecentIntakes.h"
#include "log/RecoveryFile.h"
#include "platform/core/ObList.h"
#include "platform/ui/Document.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The intake log: its entries (newest added at the head), the daily budget,
// today's total and the weekly average as last computed, and a marker kept
// in the log file.
//
// Every change to the log goes through its undo stack of commands, which Edit
// > Undo and Redo walk. The modified flag follows the stack: back at the
// state last saved or opened, the log is unmodified again.
class CVoskelDoc : public CDocument {
    Q_DECLARE_TR_FUNCTIONS(CVoskelDoc)

public:
    // Loads the food table from "datafile" in the current directory; when it
    // cannot be loaded, shows the error and ends the process with status 1.
    // The main window then adds the user's own foods (app/UserFoodCommands.h).
    CVoskelDoc();
    ~CVoskelDoc() override;
    // A job that only reads logs (the export) loads no food table: the
    // documents made after this call neither read one nor trace it, nor
    // stop when there is none.
    static void SetFoodTableNeeded(bool needed);
    static bool isFoodTableNeeded();

    // The food table the documents made from now on load, while they need
    // one: "datafile" in the current folder unless set.
    static void setFoodTableFile(const CString& path);

    BOOL OnNewDocument() override;
    void DeleteContents() override;
    // Storing writes the entries that pass the save cutoff, then the figures.
    // Loading replaces the log only once the whole file has been read, so a
    // damaged file leaves the open log as it was.
    void Serialize(CArchive& ar) override;
    // A log that was opened has nothing to undo.
    BOOL OnOpenDocument(const CString& path) override;
    // Marking the log unmodified (it was saved or opened) makes its present
    // state the one that undo and redo come back to.
    void SetModifiedFlag(BOOL modified = TRUE) override;

    // Saving also keeps the log's history (LogHistoryKeeper::save).
    BOOL OnSaveDocument(const CString& path) override;
    // The log's history on every save, and File > Export CSV.
    LogHistoryKeeper& historyKeeper() { return m_historyKeeper; }
    const LogHistoryKeeper& historyKeeper() const { return m_historyKeeper; }

    // Today's total and the weekly average, for the present moment.
    void RecalcTotals();

    // From now on every change is also kept in a recovery file of this
    // window's own (log/RecoveryFile.h) for as long as the log has unsaved
    // changes; saving, opening, New and closing remove it. Off again, the
    // file goes.
    void enableRecovery(bool on = true);
    const RecoveryFile* recoveryFile() const { return m_recovery.get(); }
    // Makes the log the one a recovery file keeps: under the name it had (or
    // none), with its entries and budget, modified and unsaved, its figures
    // worked out for now as an opened log's are. FALSE when the file cannot
    // be read; the open log then stays as it was.
    BOOL RestoreRecovery(const RecoveryFile::Orphan& orphan);
    // The log as it stands has something unsaved to lose.
    bool hasUnsavedWork();

    // Intake > Food Eaten: adds an entry at the head of the log.
    void OnFoodEaten();
    // Intake > Change Budget.
    void OnChangeBudget();
    // The Food Eaten dialog opens on the food chosen last; one that has left
    // the food table (My Foods removed it) is not offered again.
    void forgetRemovedFood(std::string_view type, std::string_view name);
    // Edits or deletes the entry nearest the head whose texts are those of a
    // list row; 1 when an entry matched, 0 otherwise.
    int EditEntryByRow(CString foodName, CString foodType, CString dateText, CString servingsText);
    // Intake > Log Again: adds the item-th of the recent intakes again, eaten
    // now, as Food Eaten would have added it.
    void OnLogAgain(std::size_t item);
    // A budget from the body weight and a goal in grams per kilogram, set as
    // Change Budget sets one.
    void OnBudgetFromWeight();
    // Food Eaten filled in with a recent intake, for the user to give the
    // day and time (or change anything else) before it is added.
    void OnLogAgainAtTime(std::size_t item);
    // Deletes the entry at index, counted from the head (the list's Delete key).
    void DeleteEntry(std::size_t index);
    // Adds the entry at the head, as an accepted Food Eaten dialog does.
    void AddEntry(const CFoodInfo& entry);

    // The changes that the commands above make, each followed by
    // RecalcTotals, UpdateAllViews and SetModifiedFlag(TRUE). The undo stack's
    // commands call them to do and to undo; index counts from the head.
    void InsertEntry(std::size_t index, const CFoodInfo& entry);
    void RemoveEntry(std::size_t index);
    void ReplaceEntry(std::size_t index, const CFoodInfo& entry);
    void SetBudget(double budget);

    // What the change the views are being told of did, so that a list can
    // leave the keyboard on it: an entry added or edited at index (counted
    // from the head), the entry at index deleted, or the budget changed.
    // Nothing while no change is being told.
    struct Change {
        enum Kind { EntryChanged, EntryRemoved, BudgetChanged } kind;
        std::size_t index = 0;
    };
    const std::optional<Change>& changeBeingShown() const { return m_changeBeingShown; }

    // What Log Again offers, the newest first.
    const std::vector<RecentIntakes::Item>& recentIntakes() { return m_recentIntakes.of(m_entries); }
    // Whether Log Again can add the item: its servings are what the Food
    // Eaten dialog accepts and more than none (a damaged file may hold others).
    static bool isLoggableAgain(const RecentIntakes::Item& item);
    QUndoStack& undoStack() { return m_undoStack; }

    const CObList<CFoodInfo>* GetEntries() const { return &m_entries; }
    double GetBudget() const { return m_budget; }
    double GetTodaysTotal() const { return m_todaysTotal; }
    double GetWeeklyAvg() const { return m_weeklyAvg; }
    // A new day (or the machine waking on one): today's total and the weekly
    // average are worked out for it and the views show them; the log's
    // modified flag stays as it was.
    void OnNewDay();
    DayWatch& dayWatch() { return m_dayWatch; }

private:
    // Tests build states the program itself cannot reach through it
    // (tests/support/DocumentTestAccess.h).
    friend class DocumentTestAccess;

    std::int32_t m_marker = 0;
    CFoodEatenDlg m_foodDlg;
    double m_weeklyAvg = 0.0;
    double m_budget = 0.0;
    double m_todaysTotal = 0.0;
    CObList<CFoodInfo> m_entries;

    void finishChange(Change change);

    // Each entry's date and grams, for RecalcTotals.
    DateGramsColumn m_dateGrams;
    RecentIntakes m_recentIntakes;
    QUndoStack m_undoStack;
    // The figures that say "today" are worked out again when the day changes.
    DayWatch m_dayWatch;
    LogHistoryKeeper m_historyKeeper;
    std::optional<Change> m_changeBeingShown;
    // While a recovery file is written: every entry goes in, however old.
    bool m_keepEveryEntry = false;

    // Writes the recovery file, or removes it when there is nothing unsaved.
    void updateRecovery();
    RecoveryHeader recoveryHeader() const;
    std::unique_ptr<RecoveryFile> m_recovery;
    QMetaObject::Connection m_recoveryFollowsUndo;
    // The last write of the recovery file failed, and the user was told.
    bool m_recoveryFailed = false;
};
