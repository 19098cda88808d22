// The property and real-estate searches on the offscreen platform against a
// real server of the demo office, on rows the test lays out in towns of its
// own: the text patterns and their quotes, the criteria kept in the private
// folder, the encumbrance and property-count conditions, the joins and the
// ticking of the criteria.

#include "PropertySetDesk.h"

#include <OxalStrHlder.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Edit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_NumEdit.h>
#include <Vell_AllPropF.h>
#include <Vell_AllReasF.h>
#include <Vell_CriteriaFiles.h>
#include <Vell_SelPropF.h>
#include <Vell_SelReasF.h>

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Towns of the test's own keep the office's other rows out of the results. Most searches below
// also ask for one of these towns, so the expected lists can name exact IDs.
const QString SearchTown = u"Δοκιμόπολη"_s;
const QString OtherTown = u"Ελεγχούπολη"_s;
constexpr int OnealID = 61001;
constexpr int OtherOwnerID = 61002;

// Opens the property search, or brings up the one already open, and looks the form up by its
// window kind. The result is null when there is no such form, so the tests check it before use.
// Called after CloseWindow(), it gives a new form that reads the criteria file.
TVell_SelPropF *propSearch()
{
    Vell_ShowSelProp(QString(), nullptr);
    return qobject_cast<TVell_SelPropF *>(Find_WindowForm(VellKind_SelProp, 0));
}

TVell_SelReasF *reasSearch()
{
    Vell_ShowSelRealEstate(QString(), nullptr);
    return qobject_cast<TVell_SelReasF *>(Find_WindowForm(VellKind_SelRealEstate, 0));
}

// Types a text criterion and checks that its box has ticked itself. The box is found by name: the
// last letter of the edit's name is replaced by Ch, so CityE leads to CityCh. The edit must
// therefore follow that naming.
void typeCriterion(TVell_BaseSelPropF &search, TOxalEdit *edit, const QString &text)
{
    edit->clear();
    edit->insert(text); // as typed: Greek letters have no key codes
    QVERIFY(search.findChild<TOxalHTMLCheckBox *>(edit->objectName().chopped(1) + u"Ch"_s)->Checked());
}

} // namespace

// The rows are laid out once and shared; no test changes them. What could pass from one test to
// the next is the saved criteria, and init() deletes those files.
class TestSelPropF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void captionAndFocus();
    void ownerNames_data();
    void ownerNames();
    void apostropheIsKeptInTheFile();
    void streets_data();
    void streets();
    void clearedTextDoesNotRestrict();
    void encumbrances_data();
    void encumbrances();
    void realEstateEncumbrancesAndCounts_data();
    void realEstateEncumbrancesAndCounts();
    void enterSearchesFromANumber();
    void ownersJoinedOnlyWhenAsked();
    void kaekTicksAsTyped();
    void pickedOwnTypeComesBack();
    void clearingUnticksAll();
    void utf8FileIsRead();
    void kindFindsTheDemoFlats();
    void emptyDateRangeIsUnticked();

private:
    QList<int> found(TVell_BaseSelPropF &search);

    TTestOffice m_office;
    TPropertySetDesk m_desk;
};

void TestSelPropF::initTestCase()
{
    // The layout the expected lists rest on: real estate 61101 has properties 61201 and 61202,
    // 61102 has 61203, and 61103 has none. Property 61204 stands in the other town without real
    // estate. Encumbrances come to 600 + 400 = 1000 on 61201 and to 1000.01 on 61202; the other
    // two properties have none. A changed amount or link here changes the data rows of several
    // tests.
    QVERIFY2(m_desk.open(m_office), qPrintable(m_office.errorText()));
    TPropertySetDesk::addPerson(m_office, OnealID, u"Ο'Νιλ"_s);
    TPropertySetDesk::addPerson(m_office, OtherOwnerID, u"Νικολάου"_s);
    TPropertySetDesk::addRealEstate(m_office, 61101, SearchTown, u"KA-61101"_s);
    TPropertySetDesk::addRealEstate(m_office, 61102, SearchTown);
    TPropertySetDesk::addRealEstate(m_office, 61103, SearchTown); // no property names it
    TPropertySetDesk::addProperty(m_office, 61201, OnealID, 61101, u"Οδός Ερμού"_s, SearchTown);
    TPropertySetDesk::addProperty(m_office, 61202, OtherOwnerID, 61101, u"Μεγάλη Οδός"_s, SearchTown);
    TPropertySetDesk::addProperty(m_office, 61203, OtherOwnerID, 61102, u"Αγίου Νικολάου"_s, SearchTown);
    TPropertySetDesk::addProperty(m_office, 61204, OtherOwnerID, 0, u"Οδοσ Χωρίς Ακίνητο"_s, OtherTown);
    TPropertySetDesk::addEncumbrance(m_office, 61201, 600);
    TPropertySetDesk::addEncumbrance(m_office, 61201, 400);
    TPropertySetDesk::addEncumbrance(m_office, 61202, 1000.01);
}

void TestSelPropF::cleanupTestCase()
{
    // The desk goes while the office it works against is still there.
    m_desk.desk.reset();
}

void TestSelPropF::init()
{
    // The desk has to begin first, since the paths below are read through Appl_Info. With both
    // files gone the searches open without criteria from an earlier test.
    m_desk.begin();
    QFile::remove(Appl_Info->FilesInfo->Private_Path + u"Select_Properties.ini"_s);
    QFile::remove(Appl_Info->FilesInfo->Private_Path + u"Select_RealEstate.ini"_s);
}

void TestSelPropF::cleanup()
{
    m_desk.end();
}

// The members of the set the last search made; none when it made no list.
QList<int> TestSelPropF::found(TVell_BaseSelPropF &search)
{
    // The form keeps the set of its last search. Resetting the ID first makes sure that a search
    // without a result cannot be answered with the members of the one before.
    search.RecSetID = -1;
    search.DoSearchLExecute();
    return search.RecSetID > 0 && search.RecSetCount > 0 ? TPropertySetDesk::activeMembers(m_office, search.RecSetID)
                                                         : QList<int>{};
}

void TestSelPropF::captionAndFocus()
{
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    QVERIFY(search->BasCaption().endsWith(u" (Εύρεση)"_s));
    QVERIFY(search->SearchB->isDefault());
    // A second call while the form is open must not make another one: the same form takes the new
    // caption, and Message follows it.
    Vell_ShowSelProp(u"Ιδιοκτησίες οφειλετών"_s, nullptr);
    QCOMPARE(Find_WindowForm(VellKind_SelProp, 0), search);
    QCOMPARE(search->BasCaption(), u"Ιδιοκτησίες οφειλετών"_s);
    QCOMPARE(search->Message, u"Ιδιοκτησίες οφειλετών"_s);
}

void TestSelPropF::ownerNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("properties");
    // The quote is dropped from the search text, so what remains does not match the stored name
    // and nothing is found. To find such a name the user types a question mark in its place, as in
    // the next row.
    QTest::newRow("a typed quote is left out") << u"Ο'Νιλ"_s << QList<int>{};
    QTest::newRow("one character for the quote, lower case, no accent") << u"ο?νιλ"_s << QList<int>{61201};
    // Were the quotes passed on, the text would close the literal and its second half would hold
    // for every property. The empty result shows that it is searched for as plain text.
    QTest::newRow("a quote that would end the literal") << u"x' or '1'='1"_s << QList<int>{};
}

void TestSelPropF::ownerNames()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, properties);
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    typeCriterion(*search, search->OwnerE, name);
    QCOMPARE(found(*search), properties);
    // An empty result is told by a message, a result opens the list of properties. In both cases
    // the search form stays open.
    if (properties.isEmpty())
        QCOMPARE(m_desk.messages->last().text, u"Δεν βρέθηκε καμμία εγγραφή!"_s);
    else
        QVERIFY(Find_WindowForm(VellKind_AllProp, 0));
    QCOMPARE(Find_WindowForm(VellKind_SelProp, 0), search);
}

void TestSelPropF::apostropheIsKeptInTheFile()
{
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    typeCriterion(*search, search->OwnerE, u"Ο'Νιλ"_s);
    // Closing the form writes the criteria. The file holds a double quote in angle brackets where
    // the apostrophe was, and the form opened next turns it back. The name is thus kept whole
    // here, although the search itself leaves the quote out.
    QVERIFY(search->CloseWindow());
    const QStringList lines = Vell_ReadCriteriaFile(Appl_Info->FilesInfo->Private_Path + u"Select_Properties.ini"_s);
    QVERIFY2(lines.contains(u"SEL_PROP$$$OwnerE=Ο<\">Νιλ"_s), qPrintable(lines.join(u'\n')));
    search = propSearch();
    QCOMPARE(search->OwnerE->text(), u"Ο'Νιλ"_s);
    QVERIFY(search->checkOf(u"Owner"_s)->Checked());
}

void TestSelPropF::streets_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<QList<int>>("properties");
    // Without a star the text has to stand at the beginning, so Μεγάλη Οδός is not found; the star
    // in the next row admits it. The street of 61204 would match the last row as well, but it lies
    // in the other town.
    QTest::newRow("beginning with") << u"οδός"_s << QList<int>{61201};
    QTest::newRow("containing") << u"*οδός"_s << QList<int>{61201, 61202};
    QTest::newRow("one character unknown") << u"οδο?"_s << QList<int>{61201};
}

void TestSelPropF::streets()
{
    QFETCH(QString, street);
    QFETCH(QList<int>, properties);
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    // The town and the street must both hold; the town keeps 61204 out.
    typeCriterion(*search, search->CityE, SearchTown);
    typeCriterion(*search, search->StreetE, street);
    QCOMPARE(found(*search), properties);
}

void TestSelPropF::clearedTextDoesNotRestrict()
{
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    typeCriterion(*search, search->StreetE, u"*Ερμού"_s);
    typeCriterion(*search, search->CityE, SearchTown);
    search->Trap_changes = false; // the box stays ticked while the text goes
    search->StreetE->clear();
    search->Trap_changes = true;
    QVERIFY(search->checkOf(u"Street"_s)->Checked());
    // An empty text restricts nothing, though its box is ticked: the three properties of the town
    // are found, not just the one in Ερμού. The search also takes the tick away, as the next line
    // checks.
    QCOMPARE(found(*search), (QList<int>{61201, 61202, 61203}));
    QVERIFY(!search->checkOf(u"Street"_s)->Checked());
}

void TestSelPropF::encumbrances_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("properties");
    // From 0 to 0 asks for properties without encumbrances, which is 61203. From 0 to 1000 no
    // longer finds it, as a real range needs at least one encumbrance. Both limits count as
    // inside: 61201 with exactly 1000 appears in the second and third row, while 61202 with
    // 1000.01 is over the limit of the second.
    QTest::newRow("none at all") << 0 << 0 << QList<int>{61203};
    QTest::newRow("up to 1000") << 0 << 1000 << QList<int>{61201};
    QTest::newRow("from 1000 up") << 1000 << 2000 << QList<int>{61201, 61202};
}

void TestSelPropF::encumbrances()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, properties);
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    typeCriterion(*search, search->CityE, SearchTown);
    search->BarhFromE->SetValue(from);
    search->BarhToE->SetValue(to);
    // Setting the amounts from code does not tick the box, unlike the typed texts, so the test
    // ticks it by hand.
    QVERIFY(!search->checkOf(u"Barh"_s)->Checked());
    search->checkOf(u"Barh"_s)->SetChecked(true);
    QCOMPARE(found(*search), properties);
}

void TestSelPropF::realEstateEncumbrancesAndCounts_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("realEstate");
    // 61102 is found because its one property is free of encumbrances, 61103 because it has no
    // property at all.
    QTest::newRow("no encumbrances, also without properties") << u"Barh"_s << 0 << 0 << QList<int>{61102, 61103};
    QTest::newRow("encumbrances up to 3000") << u"Barh"_s << 0 << 3000 << QList<int>{61101};
    // Each property is tested on its own: 1000 and 1000.01, never their sum.
    QTest::newRow("one property's encumbrances up to 1000") << u"Barh"_s << 0 << 1000 << QList<int>{61101};
    // Together the two properties of 61101 carry 2000.01, which lies in the range, but neither
    // 1000 nor 1000.01 does, so nothing is found.
    QTest::newRow("only the two properties together") << u"Barh"_s << 1500 << 3000 << QList<int>{};
    // The counts are 2 for 61101, 1 for 61102 and 0 for 61103. Here 0 to 0 means no property, and
    // again both limits are included.
    QTest::newRow("no property") << u"Props"_s << 0 << 0 << QList<int>{61103};
    QTest::newRow("two properties") << u"Props"_s << 2 << 5 << QList<int>{61101};
    QTest::newRow("one or two") << u"Props"_s << 1 << 2 << QList<int>{61101, 61102};
}

void TestSelPropF::realEstateEncumbrancesAndCounts()
{
    QFETCH(QString, criterion);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, realEstate);
    TVell_SelReasF *search = reasSearch();
    QVERIFY(search);
    typeCriterion(*search, search->CityE, SearchTown);
    // The number fields are found by name from the criterion, Barh giving BarhFromE and BarhToE,
    // so one test serves both conditions.
    search->findChild<TOxalNumEdit *>(criterion + u"FromE"_s)->SetValue(from);
    search->findChild<TOxalNumEdit *>(criterion + u"ToE"_s)->SetValue(to);
    search->checkOf(criterion)->SetChecked(true);
    QCOMPARE(found(*search), realEstate);
    // A search that finds nothing opens no list.
    QCOMPARE(Find_WindowForm(VellKind_AllRealEstate, 0) != nullptr, !realEstate.isEmpty());
}

void TestSelPropF::enterSearchesFromANumber()
{
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    typeCriterion(*search, search->CityE, OtherTown);
    // found() is not used here, as it would start the search itself. From -1 a positive ID can
    // only come from the Enter key.
    search->RecSetID = -1;
    QTest::keyClick(search->BarhToE, Qt::Key_Return);
    QVERIFY(search->RecSetID > 0);
    QCOMPARE(TPropertySetDesk::activeMembers(m_office, search->RecSetID), QList<int>{61204});
}

void TestSelPropF::ownersJoinedOnlyWhenAsked()
{
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    typeCriterion(*search, search->CityE, OtherTown);
    QCOMPARE(found(*search), QList<int>{61204});
    QVERIFY(!TPropertySetDesk::lastSQL().contains(u"T_SYNALL"_s));
    // The where directly after the table shows that nothing is joined while the owner is not asked
    // for.
    QVERIFY(TPropertySetDesk::lastSQL().startsWith(u"select distinct PROP_ID from T_PROPERTIES\nwhere\n"_s));
    typeCriterion(*search, search->OwnerE, u"Νικολ"_s);
    // The owner of 61204 is Νικολάου, so the result stays the same and just the statement differs:
    // the owner's name brings in the join.
    QCOMPARE(found(*search), QList<int>{61204});
    QVERIFY(TPropertySetDesk::lastSQL().contains(u"\njoin T_SYNALL on PROP_SYNALL=SY_ID\n"_s));
}

void TestSelPropF::kaekTicksAsTyped()
{
    TVell_SelReasF *search = reasSearch();
    QVERIFY(search);
    QVERIFY(!search->checkOf(u"Kaek"_s)->Checked());
    // These are Latin letters, digits and a hyphen, which do have key codes, so real key presses
    // are sent. The beginning in lower case finds KA-61101.
    QTest::keyClicks(search->KaekE, u"ka-611"_s);
    QVERIFY(search->checkOf(u"Kaek"_s)->Checked());
    QCOMPARE(found(*search), QList<int>{61101});
}

void TestSelPropF::pickedOwnTypeComesBack()
{
    const int ownType = TPropertyCardDesk::kindOf(m_office, 14, u"Ψιλή κυριότητα"_s);
    QVERIFY(ownType > 0);
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    QTest::mouseClick(search->OwnTypeB, Qt::LeftButton);
    // The picker's answer is played by hand: the chosen ID goes into Var_Arr[0] first, then
    // CallBack() gets the base number plus the list's own number, by which the form knows which
    // button the answer is for. The Kind box must stay unticked.
    Appl_Info->Var_Arr[0] = ownType;
    search->CallBack(nullptr, TVell_BaseSelPropF::PickerAnswerBase + TVell_SelPropF::OwnTypeList, nullptr);
    QCOMPARE(search->OwnTypeB->IntValue, ownType);
    QCOMPARE(search->OwnTypeB->text(), u"Ψιλή κυριότητα"_s);
    QVERIFY(search->checkOf(u"OwnType"_s)->Checked());
    QVERIFY(!search->checkOf(u"Kind"_s)->Checked());
    // Closing saves the choice. The new form must restore the ID, the text on the button and the
    // tick, as all three are checked.
    QVERIFY(search->CloseWindow());
    search = propSearch();
    QCOMPARE(search->OwnTypeB->IntValue, ownType);
    QCOMPARE(search->OwnTypeB->text(), u"Ψιλή κυριότητα"_s);
    QVERIFY(search->checkOf(u"OwnType"_s)->Checked());
}

void TestSelPropF::clearingUnticksAll()
{
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    typeCriterion(*search, search->CityE, SearchTown);
    search->BarhToE->SetValue(5);
    // Set directly, without the picker, so that clearing has a value to take back to 0.
    search->OwnTypeB->IntValue = 3;
    QCOMPARE(search->ClearAllL->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Home));
    search->ClearAllL->trigger();
    QCOMPARE(search->CityE->text(), QString());
    QVERIFY(!search->checkOf(u"City"_s)->Checked());
    QCOMPARE(search->BarhToE->Value(), 0.0);
    QCOMPARE(search->OwnTypeB->toolTip(), QString());
    QCOMPARE(search->OwnTypeB->IntValue, 0);
    // With no box ticked there is no condition left to write.
    QVERIFY(search->Make_Where().isEmpty());
}

// A criteria file written elsewhere in UTF-8 with its mark reads alike.
void TestSelPropF::utf8FileIsRead()
{
    QFile file(Appl_Info->FilesInfo->Private_Path + u"Select_Properties.ini"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The three bytes are the UTF-8 byte order mark. The file has to be written and closed before
    // the form opens, since the form reads its criteria then. A criterion the file does not name,
    // such as the owner, stays unticked.
    file.write(QByteArray("\xEF\xBB\xBF") + u"SEL_PROP$$$CityE=Λάρισα\nSEL_PROP$$$CityCh=1\n"_s.toUtf8());
    file.close();
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    QCOMPARE(search->CityE->text(), u"Λάρισα"_s);
    QVERIFY(search->checkOf(u"City"_s)->Checked());
    QVERIFY(!search->checkOf(u"Owner"_s)->Checked());
}

void TestSelPropF::kindFindsTheDemoFlats()
{
    const int flat = TPropertyCardDesk::kindOf(m_office, TVell_SelPropF::KindList, u"Διαμέρισμα"_s);
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    QTest::mouseClick(search->KindB, Qt::LeftButton);
    Appl_Info->Var_Arr[0] = flat;
    search->CallBack(nullptr, TVell_BaseSelPropF::PickerAnswerBase + TVell_SelPropF::KindList, nullptr);
    QVERIFY(search->checkOf(u"Kind"_s)->Checked());
    typeCriterion(*search, search->CityE, u"Λάρισα"_s);
    // The expected list is read straight from the table, because this town belongs to the office's
    // own rows and not to the ones laid out here. The order by ID matters, as the lists are
    // compared in sequence.
    QList<int> flats;
    for (const QVariantList &row : m_office.query(u"select PROP_ID from T_PROPERTIES where PROP_TYPE = ? and "
                                                  "PROP_CITY = 'Λάρισα' order by PROP_ID"_s,
                                                  {flat})
                                       .rows)
        flats.append(row.at(0).toInt());
    // Guards against two empty lists that would compare equal.
    QVERIFY(flats.contains(37011));
    QCOMPARE(found(*search), flats);
}

void TestSelPropF::emptyDateRangeIsUnticked()
{
    TVell_SelPropF *search = propSearch();
    QVERIFY(search);
    typeCriterion(*search, search->CityE, OtherTown);
    // A ticked date without a range behaves like an empty text: it restricts nothing and loses its
    // tick in the search.
    search->checkOf(u"Date"_s)->SetChecked(true);
    QCOMPARE(found(*search), QList<int>{61204});
    QVERIFY(!search->checkOf(u"Date"_s)->Checked());
    // Asking for an empty date is a condition in itself, although no date is entered. The tick
    // therefore stays, and 61204 is no longer found.
    search->DateDFT->SetHowUseRange(oxalptIsNull);
    search->checkOf(u"Date"_s)->SetChecked(true);
    QCOMPARE(found(*search), QList<int>{});
    QVERIFY(search->checkOf(u"Date"_s)->Checked());
    QVERIFY(TPropertySetDesk::lastSQL().contains(u"(PROP_DATE is null)"_s));
}

QTEST_MAIN(TestSelPropF)
#include "tst_SelPropF.moc"
