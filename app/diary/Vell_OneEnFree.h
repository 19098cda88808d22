#pragma once

#include "Vell_DiaryKinds.h"

#include <Vell_FormF.h>

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TOneEnClass;
class TOxalAction;
class TOxalButEdit;
class TOxalDateEdit;
class TOxalTimeEdit;

// The card of a free event (type 981) or free task (type 982): an action of
// T_ENERG that belongs to no case, a handler's own appointment or to-do. It
// owns the record it shows and writes it straight to the database. Another
// handler's item is read-only unless the user may change others' free
// items; edit mode holds the lock of case 0, which every free action shares,
// until the card closes.
class TOneEnFreeF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_OneEnFree;
    static constexpr int ModeExisting = 1;
    static constexpr int ModeNew = 2;
    static constexpr int UserAnswer = 111;
    static constexpr int TitleMaxLength = 30;

    explicit TOneEnFreeF(QWidget *parent = nullptr);
    ~TOneEnFreeF() override;

    // Run once by the opener, after the record was handed over.
    virtual void Before_Display();
    virtual void Init_Form();
    virtual void Customize_Form() {}
    virtual void SetEnabledVisible();
    void ApplyClass2Form();
    void ApplyForm2Class();
    void LockFields(bool ReadOnly);
    // Whether edit mode was granted: the lock of the free actions' case.
    bool EnterEditMode();
    // Whether the card may be stored; refusals have been told.
    bool Control_Data();

    void Control_Edited(QObject *Sender) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    void StoreLExecute();
    void UndoLExecute();
    void EditLExecute();
    void DeleteLExecute();
    void HasbeenDoneBClick();
    void SetUserLExecute();
    void SetTimeLExecute();
    void MemoLabClick();
    QString MemoLengthText() const;
    bool IsDone() const { return m_done; }

    std::unique_ptr<TOneEnClass> BaseEnClass;
    int open_mode = ModeExisting;
    bool CanBeEdited = true;
    bool CanBeDeleted = true;
    bool CanEdit_OthersFreeMoves = false;
    bool LockWritten = false;
    QString ForLockDescr;
    QString New_BasCaption;
    QString Old_BasCaption;

    QWidget *DatePanel;
    TOxalDateEdit *DateEd;
    TOxalTimeEdit *TimeEd;
    TOxalTimeEdit *DurationEd;
    QWidget *LimDatePanel;
    TOxalDateEdit *LimDateEd;
    QLineEdit *SubjectEd;
    QLabel *MemoLab;
    QPlainTextEdit *EnMemoEd;
    QPushButton *HasbeenDoneB;
    TOxalButEdit *UserEdB;

    TOxalAction *UndoL;
    TOxalAction *EditL;
    TOxalAction *StoreL;
    TOxalAction *DeleteL;
    TOxalAction *ExitL;
    TOxalAction *AL_SetUserL;
    TOxalAction *AL_SetTimeL;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFields();
    void buildActions();
    void trapEdits();
    TOxalAction *addCardAction(const char *name, const QString &caption, const QList<QKeySequence> &keys);
    void showDone(bool done);
    void limitMemo();
    bool isOwnItem() const;
    bool quickKeysActive() const;
    void letDiaryFollow();
    void removeFromDiary();

    bool m_done = false;
    int m_lockKind = 0;
};

// Opens the card of a free action, or brings the open card of the same
// action forward and frees the record given.
void Vell_ShowOneEnFree(std::unique_ptr<TOneEnClass> record);
