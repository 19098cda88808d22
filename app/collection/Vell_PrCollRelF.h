#pragma once

#include "Vell_CollectionKinds.h"

#include <Vell_FormF.h>

#include <QString>
#include <QVariant>

class QPushButton;
class QRadioButton;
class TOxalKbmClientQuery;
struct TVell_ReportRequest;

// The print of a creditor's action codes (kind 914, one window for every
// creditor): the codes, the codes with the office's action types they are
// mapped to, or the office's mapped action types with the creditor's codes.
// The report reads the main rows as "FRSet" and the details as "FRDetSet",
// which follow the main row whenever the report asks for its description.
class TPrCollRelF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_PrCollRel;
    enum Kind { CodesOnly = 1, CodesAndMappings = 2, MappedEnTypes = 3 };
    static inline const QString TemplateFile = QStringLiteral("Vell_9171_01.fr3");

    explicit TPrCollRelF(QWidget *parent = nullptr);
    ~TPrCollRelF() override;

    void SetCreditor(int code);
    int CreditorCode() const { return m_creditor; }
    int PrintKind() const;
    void SetPrintKind(int kind);

    // Opens the kind's rows; false after the user was told why.
    bool OpenData();
    // The request that the report layer runs, over the opened rows.
    TVell_ReportRequest Request();
    // "OK": opens the rows and hands them to the report layer.
    bool OKBExecute();
    // A report value of the current main row; null for a name the window
    // does not answer. Asking for the main row's description moves the
    // details to that row.
    QVariant FRepGetValue(const QString &name);

    void FormClose(TOxalCloseAction &Action) override;

    TOxalKbmClientQuery *FRSet;
    TOxalKbmClientQuery *FRDetSet;
    QRadioButton *Kind1RB;
    QRadioButton *Kind2RB;
    QRadioButton *Kind3RB;
    QPushButton *OKB;
    QPushButton *CancelB;

protected:
    // Enter runs OK from wherever the focus is, unless it is on a button.
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildWidgets();
    QString mainSql() const;
    QString detailSql() const;
    void followMainRow(const QString &detailField, const QString &mainField);
    QString reportTitle() const;

    int m_creditor = 0;
    QString m_name;
};

// Brings the print window forward for the creditor, or opens it.
TPrCollRelF *Vell_ShowPrCollRel(int CreditorCode);
