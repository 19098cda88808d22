#pragma once

#include <OxalcxGridForm.h>

#include <QString>

class QAction;
class QObject;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridColumn;
class TOxalGridEditItem;
class TOxalStyle;

// The text of a telephone call's kind: 0 and 1 "ByHand", 2 "MouseCall",
// 4 "Mouse Multi", 8 "Dialer", 99 "Correction", any other "UNKNOWN".
QString Vell_TelCallKindText(int kind);

// Whether a window switches its flat-look painter on: on Windows versions up
// to code 5009, and on unrecognised ones (-1), while the painter's Tag is 0.
bool Vell_FlatLookWanted(int windowsVersionCode, int painterTag);

// The product's base grid window. Its columns get the product's editors,
// colours, widths and sums from the field's name, type, attribute bits and
// user-defined-field ID, and the stored IDs and codes of the help tables are
// shown, filtered and exported as their texts. New rows get their generator
// IDs in one request; run-time menu items of scripts call back into it.
class TVell_FormF : public TOxalcxGridFormF
{
    Q_OBJECT
public:
    explicit TVell_FormF(QWidget *parent = nullptr);
    ~TVell_FormF() override;

    void Create_2ndstep() override;
    void FormClose(TOxalCloseAction &Action) override;
    void FormCloseQuery(bool &CanClose) override;
    // The click of run-time menu items; nothing here.
    virtual void FRT_EventHandler(QObject *Sender);
    // The item's click calls FRT_EventHandler of this window with the item.
    void Set_RT_MenuItemOnClick(QAction *Sender);

    // Replaces the negative keys of `pkfldname` by IDs of the generator
    // `SeqName`, drawn in one request, in dataset order. False (nothing
    // renumbered) when the server gave no IDs: the caller stops its save.
    bool PrepareNewRecs(TOxalDataSet *ADataSet, const QString &SeqName, const QString &pkfldname);

    void Toggle_CxGridView_GetData(TOxalGrid *AGrid, bool OnOff) override;
    void Init_AcxViewCol_ApplLevel(TOxalGridColumn *ACol) override;
    void Set_RI_AcxViewCol_Int_ApplLevel(TOxalGridColumn *ACol, const QString &FldName, int Attr, int UserDefID) override;
    void Set_RI_AcxViewCol_Dec_ApplLevel(TOxalGridColumn *ACol, const QString &FldName, int Attr, int UserDefID) override;
    void Set_RI_AcxViewCol_Date_ApplLevel(TOxalGridColumn *ACol, const QString &FldName, int Attr, int UserDefID) override;
    void Set_RI_AcxViewCol_Str_ApplLevel(TOxalGridColumn *ACol, const QString &FldName, int Attr, int UserDefID) override;
    bool Set_RI_AcxViewCol_JustByName_ApplLevel(TOxalGridColumn *ACol, const QString &FldName) override;

    // Texts of the code editors: display (of the record), filter (of the
    // filter's value) and data (what exports write). An empty value gives an
    // empty text (the filter text is then left alone); a failing lookup
    // leaves the text as it was.
    using TextHandler = void (TVell_FormF::*)(const TOxalGridColumn &, int, const QVariant &, QString &);
    void cxZephTreeVarCategEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxZephTreeVarCategEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                            QString &AText);
    void cxZephTreeVarCategEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxEnTypeEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxEnTypeEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                  QString &AText);
    void cxEnTypeEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxEnTypeFullDescrEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxEnTypeFullDescrEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                           QString &AText);
    void cxEnTypeFullDescrEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxTreeKod2ndLevelEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxTreeKod2ndLevelEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                           QString &AText);
    void cxTreeKod2ndLevelEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxMplEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxMplEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                               QString &AText);
    void cxMplEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxLgTypeEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxLgTypeEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                  QString &AText);
    void cxLgTypeEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxLgDocCategEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxLgDocCategEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                      QString &AText);
    void cxLgDocCategEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxLgPeriodEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxLgPeriodEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                    QString &AText);
    void cxLgPeriodEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxEnshDescrEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxEnshDescrEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                     QString &AText);
    void cxEnshDescrEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxEnshCategEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxEnshCategEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                     QString &AText);
    void cxEnshCategEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxCCETCustCodeEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxCCETCustCodeEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                        QString &AText);
    void cxCCETCustCodeEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxExtSubAgentEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxExtSubAgentEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                       QString &AText);
    void cxExtSubAgentEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxPriceListEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxPriceListEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                     QString &AText);
    void cxPriceListEd_TableView_GetDataText(const TOxalGridColumn &Sender, int Row, const QVariant &Value, QString &AText);
    void cxTelCallKindEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                  QString &AText);
    // A text of user IDs separated by ",": the names of the first eight.
    void cxRestUsersEd_TableView_GetDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                QString &AText);
    void cxRestUsersEd_TableView_GetFilterDisplayText(const TOxalGridColumn &Sender, int Row, const QVariant &Value,
                                                      QString &AText);
    // The category cells' editor; none here (the column's own).
    virtual TOxalGridEditItem *cxZephTreeVarCategEd_TableView_GetProperties(const TOxalGridColumn &Sender, int Row);

    // For scripts only: the spreadsheet report's template and export path.
    QString RT_XLS_Template() const { return FRT_XLS_Template; }
    void SetRT_XLS_Template(const QString &value) { FRT_XLS_Template = value; }
    QString RT_XLS_ExpPath() const { return FRT_XLS_ExpPath; }
    void SetRT_XLS_ExpPath(const QString &value) { FRT_XLS_ExpPath = value; }

    // The external invoicing system's name in two column captions.
    QString ExtInvoicingName = QStringLiteral("Εξωτ. Τιμολόγηση");

    TOxalStyle *KeshStyle1;

private:
    void buildFlatLook();
    void bindTexts(TOxalGridColumn &column, TextHandler display, TextHandler filter, TextHandler data);

    QString FRT_XLS_Template;
    QString FRT_XLS_ExpPath;
};
