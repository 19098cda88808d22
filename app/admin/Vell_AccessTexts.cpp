#include "Vell_AccessTexts.h"

#include "Vell_RightsModel.h"

#include <Vell_Fields.h>
#include <Vell_PrExF.h>

#include <QLineEdit>

#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Report.h>
#include <Oxal_Strings.h>

using namespace Qt::StringLiterals;

const std::array<const char *, Vell_AccessTextCount> Vell_AccessVariables = {
    "CASES_BY_DEPT", "CASES_BY_USER", "CASES_BY_STATUS", "ENERG_BY_DEPT",
    "CUST_ACCESS",   "ANTI_ACCESS",   "CONTACT_ACCESS",  "DISP_AMOIBES"};

namespace {

constexpr int caseAccessRights = 150001;
constexpr int feesRights = 100003;
constexpr int contactRights = 150109;

QString optionText(const TOxalStrings &items, qint64 code, const QString &absent)
{
    for (qsizetype i = 0; i < items.Count(); ++i)
        if (items.Objects(i) == code)
            return items.Strings(i);
    return absent;
}

QString firstOption(const TOxalStrings &items)
{
    return items.Count() > 0 ? items.Strings(0) : QString();
}

QString bold(const QString &text)
{
    return u"<b>"_s + text + u"</b>"_s;
}

// The contacts' options whose codes the stored sum contains, as the cards'
// combo shows them; "[00] Όλες" for none.
QString contactsText(TOxalCheckedComboBox &combo, const TOxalStrings &items, int value)
{
    QStringList captions;
    QList<int> ids;
    for (qsizetype i = 0; i < items.Count(); ++i) {
        captions << items.Strings(i);
        ids << int(items.Objects(i));
    }
    combo.SetItems(captions, ids);
    combo.SetUnCheckedAll();
    if (value == 0)
        combo.SetChecked(int(ids.indexOf(0)), true);
    else
        combo.SetChecked_ByInteger(value);
    return combo.GetText();
}

} // namespace

TVell_AccessTexts Vell_MakeAccessTexts(const TVell_RightValueLookup &value, TOxalCheckedComboBox &contacts,
                                       const QString *missing)
{
    std::array<TOxalStrings, 7> lists;
    Vell_Fill_AccessOptionItems(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6]);
    TVell_AccessTexts texts;
    bool found = false;
    // Cases by department, handler and status are the query, update and insert values of one row.
    const std::array<int, 3> caseColumns = {0, 2, 1};
    const std::array<QString, 3> casePrefixes = {u"Βάσει Τμήματος: "_s, u"Βάσει Χειριστή Υποθέσεως: "_s,
                                                 u"Βάσει Καταστάσεως Υποθέσεως: "_s};
    for (int i = 0; i < 3; ++i) {
        const qint64 code = value(caseAccessRights, caseColumns[i], found);
        texts[i] = !found && missing ? *missing
                                     : casePrefixes[i] + bold(optionText(lists[i], code, firstOption(lists[i])));
    }
    const std::array<std::pair<int, int>, 3> singles = {std::pair{150002, 3}, std::pair{150101, 4}, std::pair{150102, 5}};
    for (const auto &[selection, list] : singles) {
        const qint64 code = value(selection, 0, found);
        texts[list] = found ? bold(optionText(lists[list], code, firstOption(lists[list])))
                            : (missing ? *missing : QString());
    }
    const qint64 contactCode = value(contactRights, 0, found);
    texts[Vell_ContactAccess] = !found && missing ? *missing : bold(contactsText(contacts, lists[6], int(contactCode)));
    TOxalStrings fees;
    Vell_Fill_FeesViewItems(fees);
    const qint64 feesCode = value(feesRights, 0, found);
    texts[Vell_FeesAccess] = !found && missing ? *missing : bold(optionText(fees, feesCode, u"Πλήρης Απόκρυψη"_s));
    return texts;
}

QVariant Vell_RightsPrintValue(const TVell_PrExF &print, const QString &name, TOxalDataSet &rows, QString &kind,
                               TVell_CategoryTableName categoryName)
{
    if (name == u"REP_TITLE"_s)
        return print.TitleEd->text();
    if (name == u"REP_INFO"_s)
        return u"[ "_s + print.Current_FR4_RepCodeSubCode + u" - "_s
               + (print.FR4Rep ? print.FR4Rep->Name() : QString()) + u" ] "_s;
    if (name == u"SEL_DESCR"_s) {
        const int selection = rows.fieldByName(u"SEL_ID"_s).asInteger();
        if (!Vell_IsUserCategoryTable(selection))
            return rows.fieldByName(u"SEL_DESCR"_s).asString();
        QString tag;
        const QString label = Vell_UsrFieldDescrAndTag(selection, tag);
        if (categoryName == TVell_CategoryTableName::ByTagAndNumber)
            tag += u'.' + QString::number(selection % 100);
        return u"("_s + tag + u") "_s + label;
    }
    static const std::array<std::pair<QString, QString>, 4> kinds = {
        std::pair{u"GET_TABLES"_s, u"T"_s}, std::pair{u"GET_SECONDARIES"_s, u"S"_s},
        std::pair{u"GET_FUNCTIONS"_s, u"F"_s}, std::pair{u"GET_MAXRECS"_s, u"Q"_s}};
    for (int i = 0; i < int(kinds.size()); ++i) {
        if (name == kinds[i].first) {
            kind = kinds[i].second;
            rows.refreshFilter();
            rows.first();
            return QString::number(i + 1);
        }
    }
    return {};
}
