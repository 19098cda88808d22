#pragma once

#include "FormsTestEnv.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridEditRepository.h"
#include "OxalGlobals.h"

#include <QMap>
#include <QTest>

inline bool showView(QWidget &view)
{
    view.resize(600, 400);
    view.show();
    return QTest::qWaitForWindowExposed(&view, 60000);
}

// A globals form that knows a few users, as the product's does after login.
class TGridTestGlobF : public TOxalGlobF
{
public:
    QMap<int, QString> users;

    QString Get_UserName_ByID_Method(int id) override { return users.value(id, QStringLiteral("???")); }
    QString Get_RoleName_ByID_Method(int) override { return QStringLiteral("???"); }
    bool Get_FieldDescr_Method(const QString &, QString &, QString &, int &, int &, int &, int &, bool &, int, int) override
    {
        return false;
    }
    QString Get_TaxOffice_ByID_Method(int) override { return QStringLiteral("???"); }
};

// The forms environment with the application's display formats, the users
// and a dataset of one field under a view whose column points to a shared
// editor of the main window.
class TGridFormTestEnv : public TFormsTestEnv
{
public:
    TGridFormTestEnv()
    {
        Appl_Info->DateFormat = QStringLiteral("dd.mm.yyyy");
        Appl_Info->timeFormat = QStringLiteral("hh:nn");
        Appl_Info->WhenFormat = QStringLiteral("dd.mm.yyyy hh:nn");
        Appl_Info->WhenFormatWithSec = QStringLiteral("dd.mm.yyyy hh:nn:ss");
        globals.users = {{1, QStringLiteral("Γιώργος")}, {2, QStringLiteral("Άννα")}};
        Appl_Info->Appl_GlobalsForm = &globals;
    }
    ~TGridFormTestEnv() { Appl_Info->Appl_GlobalsForm = nullptr; }

    // One field VALUE holding each value, shown through the item named.
    TOxalGridDBTableView *viewOf(TOxalFieldType type, const QString &item, const QVariantList &values)
    {
        dataSet.addField(QStringLiteral("VALUE"), type);
        dataSet.open();
        for (const QVariant &value : values) {
            dataSet.append();
            dataSet.fieldByName(QStringLiteral("VALUE")).setValue(value);
            dataSet.post();
        }
        dataSet.first();
        view = std::make_unique<TOxalGridDBTableView>();
        view->setDataSet(&dataSet);
        TOxalGridColumn *column = view->createColumn(QStringLiteral("ColValue"));
        column->fieldName = QStringLiteral("VALUE");
        column->repositoryItem = main->BaseEditStyle->item(item);
        view->columnsChanged();
        return view.get();
    }

    TGridTestGlobF globals;
    TOxalDataSet dataSet;
    std::unique_ptr<TOxalGridDBTableView> view;
};
