#pragma once

#include "Vell_ChronoRec.h"
#include "Vell_LedgerKinds.h"

#include <Vell_FormF.h>

#include <QColor>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QToolBar;
class QVBoxLayout;
class TChronoTimeEd;
class TOneEnClass;
class TOneEnCustomF;
class TOxalAction;
class TOxalDataSet;
class TGetACaseF;

// The work timers: one small tool window (kind 622, key 1) with up to ten
// stopwatches made by "Νέος Χρονομετρητής" (a telephone call or other work)
// and any number started from action cards. Each timer ends into an action's
// duration: its bound action's, or a new action of a case chosen then. The
// clock of a timer carries its values: IntValue1 the kind (TVell_ChronoKind),
// IntValue2 the action type, IntValue3 the case, IntValue4 the action,
// IntValue5 the case's customer, IntValue6 the action's handler, When1 the
// start, When2 the last break (0 while counting), StrValue1 the comments,
// StrValue2 the customer's name. The timers are written to the timers file
// every minute and read back at the next login.
class TMChronoF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MChrono;
    static constexpr int WindowKey = 1;
    static constexpr int MaxNewChronos = 10;
    static constexpr int PhoneEnType = 84;
    static constexpr int PanelHeight = 38;
    static constexpr int FormWidth = 125;
    static constexpr int CommentsMaxLength = 100;
    // The backgrounds of the kinds, each with yellow text.
    static inline const QColor PhoneColour = QColor(0, 128, 0);
    static inline const QColor OtherColour = QColor(128, 0, 0);
    static inline const QColor BoundColour = QColor(0, 0, 128);
    static inline const QColor TextColour = QColor(255, 255, 0);
    static inline const QString CasePickerSuffix = QStringLiteral(" (για πρόσθεση ενέργειας από Χρονομετρητή)");
    static inline const QString NotEmptyText =
        QStringLiteral("Το παράθυρο ΧΡΟΝΟΜΕΤΡΗΤΕΣ\rμπορεί να κλείσει μόνο όταν όταν είναι κενό!");

    explicit TMChronoF(QWidget *parent = nullptr);
    ~TMChronoF() override;

    // Milliseconds on a steady scale; a test may give its own.
    std::function<qint64()> Clock;

    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormCloseQuery(bool &CanClose) override;
    void FormClose(TOxalCloseAction &Action) override;

    // Position and size as the window is placed: normal, however the other
    // windows are, at the top right of the main window's area.
    void PlaceWindow();

    int ChronoCount() const { return int(m_chronos.size()); }
    TChronoRec &Chrono(int index) const { return *m_chronos.at(index); }
    // A new timer, counting alone, at the bottom of the list.
    TChronoRec &Create_OneChrono_Rec(const QColor &background, const QColor &text);
    void NewChronoLExecute();
    // False (after the box) when a timer for that action exists already.
    bool StartChronoForEnerg(const TOneEnClass &record);
    // Every counting timer takes the whole seconds passed since it last did.
    void TickChronos();
    void Make_Hints(TChronoRec &chrono);

    // The pop-up menu's commands on the current timer.
    void SetCurrentChrono(int index);
    int CurrentChrono() const;
    void BreakLExecute();
    void ContinueLExecute();
    void ZeroLExecute();
    void DeleteOneLExecute();
    void DeleteAllLExecute();
    void SelEnTypeLExecute();
    void ChangeTimeLExecute();
    void CaseCardLExecute();
    void CaseActionsLExecute();
    void CloseOneLExecute();
    // The editor's confirmation of "Αλλαγή Χρόνου".
    void ApplyChangedTime(int hours, int minutes, int seconds);

    // The timers file.
    void SaveCurrentChronos(const QString &fileName);
    void LoadCurrentChronos(const QString &fileName);

    QToolBar *ToolBar;
    TOxalAction *NewChronoL;
    TOxalAction *DeleteAllL;
    TOxalAction *ExitL;
    QMenu *ChronoPM;
    TOxalAction *ZeroL;
    TOxalAction *DeleteOneL;
    TOxalAction *BreakL;
    TOxalAction *ContinueL;
    TOxalAction *SelEnTypeL;
    TOxalAction *ChangeTimeL;
    TOxalAction *CaseCardL;
    TOxalAction *CaseActionsL;
    TOxalAction *CloseOneL;
    TChronoTimeEd *TimeEditor = nullptr;
    std::unique_ptr<TOxalDataSet> NowT;

private:
    void buildActions();
    void buildMenu();
    TOxalAction *addChronoAction(const char *name, const QString &caption);
    void enableMenuFor(const TChronoRec *chrono);
    void placeAtTopRight();
    void frameStateChanged(Qt::WindowStates before, Qt::WindowStates now);
    void fitHeight();
    TChronoRec *current() const;
    void catchUp(TChronoRec &chrono, qint64 now);
    void setOnBreak(TChronoRec &chrono, bool recordBreak);
    void setCounting(TChronoRec &chrono);
    void removeChrono(TChronoRec *chrono);
    void removeAll();
    void colourByKind(TChronoRec &chrono);
    bool askYes(const QString &question);
    void defineNowT();
    void reReadCases();

    // Ending (Vell_MChronoEnd.cpp).
    void endBound(TChronoRec &chrono);
    bool endOnCard(TChronoRec &chrono, TOneEnCustomF &card);
    void askForCase(TChronoRec &chrono);
    void typeChosen(TOxalFormF *picker);
    void caseChosen(TGetACaseF &picker);
    bool storeNewAction(const TChronoRec &chrono, const TOxalDataSet &caseRow, const QString &memo, bool openCard);

    std::vector<std::unique_ptr<TChronoRec>> m_chronos;
    QVBoxLayout *m_list;
    QPointer<QWidget> m_currentPanel;
    // The timer that asked a picker, and whether its case is asked after its type.
    QPointer<QWidget> m_askingPanel;
    bool m_caseNeeded = false;
};

// The one timers window while it is open.
TMChronoF *Vell_ChronosForm();
void Vell_ShowChronos();
void Vell_NewChrono();
void Vell_LoadCurrentChronos(const QString &fileName);
void Vell_SaveCurrentChronos();
void Vell_StartChronoForEnerg(const TOneEnClass &record);
void Vell_TickChronos();
