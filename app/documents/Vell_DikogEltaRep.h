#pragma once

#include "Vell_DocumentsKinds.h"
#include "Vell_EltaBaseF.h"
#include "Vell_EltaRecipient.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class TOxalDataSet;
class TOxalDateEdit;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// The postal reports of the composed documents that carry a registered-mail
// code: the adhesive labels of the selected codes with the codes of their
// range that no document holds, and the dispatch list with each item's
// recipient and town. The selection is a range of codes, a dispatch day, both
// or neither; the window keeps the filter between sessions.
class TDikogEltaRepF : public TEltaBaseF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_EltaReports;

    explicit TDikogEltaRepF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);

    // `select` over the documents with a code, filtered and ordered by the
    // code, on `day` when the date condition is on: the range limits reach
    // the server as parameters.
    void Prepare_Where(TOxalKbmClientQuery &query, const QString &select, TDateTime day) const;
    void PrintLabelsLExecute();
    void PrintListLExecute();
    // The values of the list's current row that the report asks for.
    QVariant ListValue(const QString &name) const;

    void ReadSettings() override;
    void WriteSettings() override;
    QWidget *FirstControl() const override;

    QGroupBox *PrintGroup;
    QGroupBox *BarCodeOn;
    QLineEdit *FromEd;
    QLineEdit *UpToEd;
    QCheckBox *EltaDateOn;
    TOxalDateEdit *TheDateEd;
    QAction *PrintLabelsL;
    QAction *PrintListL;
    TOxalKbmClientQuery *EtiQ;
    TOxalKbmClientQuery *ListQ;
    // The selected codes and the missing ones, as the labels print them.
    TOxalDataSet *CopyT;
    TOxalDataSet *MissT;

private:
    void buildActions();
    void buildWidgets();
    bool openSelection(TOxalKbmClientQuery &query, const QString &select);
    // False, after telling the user, when the missing codes can't be listed.
    bool fillCodeTables();

    TEltaRecipient m_recipient;
};

// Brings the open reports window forward, or opens one.
void Vell_ShowEltaReports();
