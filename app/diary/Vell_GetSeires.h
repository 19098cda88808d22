#pragma once

#include "Vell_SeiresListF.h"

#include <Vell_FeatureKinds.h>

#include <QPointer>

class QLabel;
class QPlainTextEdit;

// The picker of the active series of one kind (kind 627, one per client).
// "Επιλογή" hands the current series to the window that opened it: ID,
// name, description, kind and attributes of the series, then the entry
// action type and the action ID it was opened with, in Var_Arr slots 0 to 6,
// and calls it back with 627.
class TGetSeiresF : public TVell_SeiresListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_GetSeires;

    explicit TGetSeiresF(QWidget *parent = nullptr);
    ~TGetSeiresF() override;

    // What the caller asked for; the caption follows the kind.
    void SetRequest(int kind, int actionId, TOxalFormF *caller, int entryType);
    void GetLExecute();

    QPlainTextEdit *DescrM;
    QLabel *StatusL;
    QAction *GetL;
    QAction *ShowCardL;

protected:
    int KindMask() const override { return m_kind; }
    bool ActiveOnly() const override { return true; }
    void BuildColumns() override;
    void CurrentChanged() override;

private:
    int m_kind = 1;
    int m_actionId = 0;
    int m_entryType = 0;
};

// The caption of the picker for a kind of definition.
QString Vell_GetSeiresCaption(int kind);

// Opens the picker, or takes over the open one, for the active series of the
// kind, remembering the calling window and the arguments.
TGetSeiresF *Vell_ShowGetSeires(int kind, int caseId, int actionId, TOxalFormF *caller, int entryType);
