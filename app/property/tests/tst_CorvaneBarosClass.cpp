// The creditor's items of an encumbrance: their tagged text, the check
// before they go to the creditor and the banks offered to scripts.

#include "PropertyTestSupport.h"

#include <Vell_CorvaneBarosClass.h>

#include <QtTest>

using namespace Qt::StringLiterals;

using TItems = QMap<QString, QString>; // property name, value

namespace {

void setItems(TCorvanePlus_Baros_Class &baros, const TItems &items)
{
    for (const TCorvanePlus_Baros_Class::Item &item : TCorvanePlus_Baros_Class::Items)
        baros.*item.member = items.value(QLatin1String(item.name));
}

TItems itemsOf(const TCorvanePlus_Baros_Class &baros)
{
    TItems items;
    for (const TCorvanePlus_Baros_Class::Item &item : TCorvanePlus_Baros_Class::Items)
        if (!(baros.*item.member).isEmpty())
            items.insert(QLatin1String(item.name), baros.*item.member);
    return items;
}

// Every item but the bank code given, for a private beneficiary.
TItems completeItems()
{
    return {{u"DikastName"_s, u"ΜΟΝΟΜΕΛΕΣ ΠΡΩΤΟΔΙΚΕΙΟ ΛΑΡΙΣΑΣ"_s},
            {u"DikastApof"_s, u"1234/2024"_s},
            {u"PlusKind"_s, u"ΥΠΟΘΗΚΗ"_s},
            {u"PlusInFavorPers"_s, u"ΙΔΙΩΤΗΣ"_s},
            {u"PlusCateg"_s, u"Α"_s}};
}

TItems with(TItems items, const QString &name, const QString &value)
{
    items.insert(name, value);
    return items;
}

} // namespace

class TestCorvaneBarosClass : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encode_data();
    void encode();
    void readKeepsTheRestAndTheFirstTag();
    void encodedTextReadsBack();
    void isOk_data();
    void isOk();
    void banksListStartsWithNoBank();
};

void TestCorvaneBarosClass::encode_data()
{
    QTest::addColumn<TItems>("items");
    QTest::addColumn<bool>("addCr");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << TItems{} << true << QString();
    QTest::newRow("bank alone, trimmed") << TItems{{u"BankCode"_s, u" 14 "_s}} << false
                                         << Property_Tagged(u"CODEOFBANK"_s, u"14"_s);
    QTest::newRow("declaration order on their lines")
        << TItems{{u"PlusCateg"_s, u"Α"_s}, {u"PlusInFavorPers"_s, u"ΤΡΑΠΕΖΑ"_s}, {u"DikastName"_s, u"ΠΡΩΤΟΔΙΚΕΙΟ"_s},
                  {u"DikastApof"_s, u"12/2025"_s}, {u"PlusKind"_s, u"ΠΡΟΣΗΜΕΙΩΣΗ"_s}}
        << true
        << u"\r"_s + Property_Tagged(u"COURTNAME"_s, u"ΠΡΩΤΟΔΙΚΕΙΟ"_s) + u"\r"_s +
               Property_Tagged(u"COURT_DEC"_s, u"12/2025"_s) + u"\r"_s +
               Property_Tagged(u"PLUS_KIND"_s, u"ΠΡΟΣΗΜΕΙΩΣΗ"_s) + u"\r"_s +
               Property_Tagged(u"PLUS_INFAVORPERSON"_s, u"ΤΡΑΠΕΖΑ"_s) + u"\r"_s +
               Property_Tagged(u"PLUS_CATEG"_s, u"Α"_s);
}

void TestCorvaneBarosClass::encode()
{
    QFETCH(TItems, items);
    QFETCH(bool, addCr);
    QFETCH(QString, text);
    TCorvanePlus_Baros_Class baros;
    baros.FClassText = u"παλιό"_s;
    setItems(baros, items);
    baros.EncodeTotext(addCr);
    QCOMPARE(baros.FClassText, text);
}

void TestCorvaneBarosClass::readKeepsTheRestAndTheFirstTag()
{
    TCorvanePlus_Baros_Class baros;
    setItems(baros, completeItems());
    baros.FClassText = u"κρατείται"_s;
    baros.ReadFromtext(u"σημείωση "_s + Property_Tagged(u"PLUS_KIND"_s, u"ΚΑΤΑΣΧΕΣΗ"_s) +
                           Property_Tagged(u"PLUS_KIND"_s, u"ΥΠΟΘΗΚΗ"_s) + u" τέλος"_s,
                       true);
    QCOMPARE(itemsOf(baros), (TItems{{u"PlusKind"_s, u"ΚΑΤΑΣΧΕΣΗ"_s}}));
    QCOMPARE(baros.FResttext, u"σημείωση  τέλος"_s);
    QCOMPARE(baros.FClassText, u"κρατείται"_s);
}

void TestCorvaneBarosClass::encodedTextReadsBack()
{
    TCorvanePlus_Baros_Class written;
    setItems(written, with(completeItems(), u"BankCode"_s, u"14"_s));
    written.EncodeTotext(true);
    TCorvanePlus_Baros_Class read;
    read.ReadFromtext(written.FClassText);
    QCOMPARE(itemsOf(read), itemsOf(written));
}

void TestCorvaneBarosClass::isOk_data()
{
    QTest::addColumn<TItems>("items");
    QTest::addColumn<bool>("ok");
    QTest::newRow("private beneficiary, no bank") << completeItems() << true;
    QTest::newRow("bank without a code") << with(completeItems(), u"PlusInFavorPers"_s, u"ΤΡΑΠΕΖΑ"_s) << false;
    QTest::newRow("bank with a code")
        << with(with(completeItems(), u"PlusInFavorPers"_s, u"ΤΡΑΠΕΖΑ"_s), u"BankCode"_s, u"14"_s) << true;
    QTest::newRow("bank with a blank after it") << with(completeItems(), u"PlusInFavorPers"_s, u"ΤΡΑΠΕΖΑ "_s) << true;
    QTest::newRow("bank in lower case") << with(completeItems(), u"PlusInFavorPers"_s, u"Τράπεζα"_s) << true;
    for (const QString &name : {u"DikastName"_s, u"DikastApof"_s, u"PlusKind"_s, u"PlusInFavorPers"_s, u"PlusCateg"_s})
        QTest::addRow("without %s", qPrintable(name)) << with(completeItems(), name, QString()) << false;
}

void TestCorvaneBarosClass::isOk()
{
    QFETCH(TItems, items);
    QFETCH(bool, ok);
    TCorvanePlus_Baros_Class baros;
    setItems(baros, items);
    QCOMPARE(baros.isOk(), ok);
}

void TestCorvaneBarosClass::banksListStartsWithNoBank()
{
    const TCorvaneCodedList banks = TCorvanePlus_Baros_Class().banksList;
    QCOMPARE(banks.size(), 101);
    QCOMPARE(banks.first(), (TCorvaneCodedItem{u"[*] Όχι Τράπεζα"_s, 0}));
    QCOMPARE(banks.at(1).code, 10);
    QCOMPARE(banks.last().code, 774);
    for (qsizetype i = 1; i < banks.size(); ++i) {
        QVERIFY2(banks.at(i - 1).code < banks.at(i).code, qPrintable(banks.at(i).text));
        QVERIFY2(banks.at(i).text.startsWith(u"[+] "_s) || banks.at(i).text.startsWith(u"[-] "_s),
                 qPrintable(banks.at(i).text));
    }
}

QTEST_GUILESS_MAIN(TestCorvaneBarosClass)
#include "tst_CorvaneBarosClass.moc"
