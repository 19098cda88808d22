#pragma once

#include "Vell_DiaryKinds.h"

#include <Vell_FormF.h>
#include <Vell_PersonsRoutes.h>

#include <QHash>
#include <QPointer>

#include <memory>

class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TOneEnClass;
class TOxalAction;
class TOxalDataSet;
class TOxalDateEdit;
class TOxalKbmClientQuery;
class TYpEnF;

// Adds a whole action series to a case (kind 630, keyed by the case ID): the
// user gives the series, the thread and the first action's dates and
// persons; every further action of the series is dated from its base action
// with the legal-deadline count and the holidays of the court's region. The
// actions go into the open window of the case's actions as new ones, and
// reach the database only when that window is stored.
class TYpEnAddSeiraF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_YpEnAddSeira;
    static constexpr int CaseActionsKind = 301;
    // The name shown for a person not given.
    static inline const QString NoPersonText = QStringLiteral("Μ.Ο.");
    static QString PersonText(int id, const QString &name) { return id == 0 ? NoPersonText : name; }
    enum TAnswer {
        UserAnswer = 111,
        NotaryAnswer = 153,
        BailiffAnswer = 154,
        LawyerAnswer = 155,
        CourtAnswer = 604,
        SeriesAnswer = 627,
        CustStAnswer = 20003,
    };

    explicit TYpEnAddSeiraF(QWidget *parent = nullptr);
    ~TYpEnAddSeiraF() override;

    // Fresh template for the case and the current action (-1 for none), the
    // form filled from the case window when it is open, and the series list.
    void Init_Form(int kind, int caseId, int actionId, TYpEnF *caseWindow, int actionType);
    void Fill_SeiraList();
    void SeiraChanged();
    void SelectSeiraBClick();
    void AddNhmaBClick();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;
    // "Καταχώρηση": applies the chosen series to the case window.
    void UpDateDbLExecute();

    int CaseID() const { return m_caseId; }
    int SeiraID() const { return m_seiraId; }
    int CourtRegion() const { return m_courtRegion; }
    const TOneEnClass &Template() const { return *m_template; }

    QComboBox *SeiraCB;
    QPushButton *SelectSeiraB;
    QLabel *InfoL;
    QComboBox *NhmaCB;
    QPushButton *AddNhmaB;
    TOxalDateEdit *DateE;
    TOxalDateEdit *LimDateE;
    QLineEdit *LektikoE;
    QPlainTextEdit *MemoE;
    QPushButton *UserB;
    QPushButton *DikastB;
    QPushButton *CustStB;
    QPushButton *DepB;
    QPushButton *SymbB;
    QPushButton *EdikB;
    TOxalAction *UpDateDbL;
    TOxalKbmClientQuery *HolidaysQ;
    TOxalKbmClientQuery *SeiraRowsQ;

private:
    void buildWidgets();
    using TPlacePicker = TVell_Route<void(TOxalFormF *, const QString &)> TVell_PersonsRoutes::*;
    void openPlacePicker(TPlacePicker picker, const QString &caption);
    void openCapacityPicker();
    void openPersonPicker(const QString &caption, int windowKind);
    TYpEnF *caseWindow() const;
    void fillThreads(int preselectedThread);
    void takeCase(const TYpEnF &window);
    void takeCurrentAction(const TYpEnF &window);
    void setCourt(int courtId);
    void showPersons();

    // The steps of applying a series (Vell_YpEnAddSeiraApply.cpp).
    bool checksPass();
    void readSeiraRows();
    // The steps whose base had no date to count from, as the user reads them.
    QStringList applyRows(TYpEnF &window);
    void takeFormIntoTemplate();
    void prepareWorkingAction(TYpEnF &window, const TOxalDataSet &row);
    void applyRowStatus(const TOxalDataSet &row);
    void applyRowAmounts(const TOxalDataSet &row);
    // Both false when the base has no date to count from.
    bool applyBaseAction(TYpEnF &window, const TOxalDataSet &row);
    bool countFromBase(const TOxalDataSet &row, const TOxalDataSet &base, int baseRow);
    void copyFromBase(const TOxalDataSet &row, const TOxalDataSet &base, int baseRow, const TYpEnF &window);
    int freeTemporaryID(TYpEnF &window) const;
    void askToClose();

    int m_kind = 1;
    int m_caseId = 0;
    int m_seiraId = 0;
    int m_courtRegion = 0;
    bool m_typeHasStatus = false;
    QPointer<TYpEnF> m_caseWindow;
    std::unique_ptr<TOneEnClass> m_template;
    std::unique_ptr<TOneEnClass> m_working;
    // The temporary ID of the action made for each serial of the series.
    QHash<int, int> m_serialMap;
};

// Opens the window for the case, or takes over the open one, with a fresh
// template for the current action of the case window (-1, -1 for none).
TYpEnAddSeiraF *Vell_ShowYpEnAddSeira(int kind, int caseId, int actionId, TYpEnF *caseWindow, int actionType);
