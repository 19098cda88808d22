// The real-estate card on the offscreen platform against a real server of
// the demo office: a new real estate made from a property and stored with
// it, the kind it requires, the deletion it refuses while properties refer
// to it, and the properties dropped onto it.

#include "PropertyCardDesk.h"

#include <Tavrion_LayoutCheck.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Vell_AReasF.h>
#include <Vell_BuildingFields.h>
#include <Vell_PropertyDrag.h>

#include <QLineEdit>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace {

// The real-estate card opened last, whatever its key.
TVell_AReasF *newestReasCard()
{
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_AReas, cards);
    return cards.isEmpty() ? nullptr : qobject_cast<TVell_AReasF *>(cards.constLast());
}

TVell_AReasF *openReas(int id, int source = 0)
{
    Vell_OpenRealEstateCard(id, source);
    return newestReasCard();
}

const QString StopText = u"Δεν μπορείτε να υπάγετε ιδιοκτησία σε ακαταχώρητο ακίνητο!<br>"
                         "καταχωρήστε το και ξαναδοκιμάστε..."_s;

} // namespace

class TestAReasF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void existingCardShowsItsProperties();
    void openCardIsBroughtForward();
    void newCardFromAPropertyStoresAndLinksIt();
    void kindIsRequired();
    void deletionWaitsForTheProperties_data();
    void deletionWaitsForTheProperties();
    void droppedPropertyIsAttached_data();
    void droppedPropertyIsAttached();
    void unstoredCardTakesNoProperty();
    void onlyPropertiesAreAccepted();

private:
    void insertProperty(int id, int realEstate, const QString &street);
    QVariant value(const QString &sql, const QList<QVariant> &parameters = {});

    TTestOffice m_office;
    TPropertyCardDesk m_desk;
};

void TestAReasF::initTestCase()
{
    QVERIFY2(m_desk.open(m_office), qPrintable(m_office.errorText()));
}

void TestAReasF::cleanupTestCase()
{
    m_desk.desk.reset();
}

void TestAReasF::init()
{
    m_desk.begin();
}

void TestAReasF::cleanup()
{
    m_desk.end();
}

QVariant TestAReasF::value(const QString &sql, const QList<QVariant> &parameters)
{
    return TPropertyCardDesk::value(m_office, sql, parameters);
}

void TestAReasF::insertProperty(int id, int realEstate, const QString &street)
{
    m_office.execute(u"insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_DATE, PROP_TYPE, "
                     "PROP_HOME_M2, PROP_ANCILLARY, PROP_STREET, PROP_STREETNUM, PROP_CITY, PROP_BUILDYEAR) "
                     "values (?, 1, ?, current_date, ?, 70.5, 9, ?, '3', 'Λάρισα', 1985)"_s,
                     {id, realEstate, TPropertyCardDesk::kindOf(m_office, 15, u"Μονοκατοικία"_s), street});
}

void TestAReasF::existingCardShowsItsProperties()
{
    TVell_AReasF *card = openReas(37001);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"[37001] Ακίνητο"_s);
    QCOMPARE(card->Building->StreetE->text(), u"Παπαναστασίου"_s);
    QCOMPARE(card->Building->AncillaryE->Value(), 12.0);
    QCOMPARE(card->Building->CreditorIdL->text(), u"RE-55001"_s);
    QVERIFY(card->Building->StreetE->isReadOnly());
    QCOMPARE(card->PropsQ->recordCount(), 2);
    QVERIFY(!card->PropsView->columnByFieldName(u"PROP_REAS"_s));
    QVERIFY(card->PropsView->columnByFieldName(u"SY_NAME"_s));
    QVERIFY(!card->PropsView->editing());
    QVERIFY(!card->DoStoreRecL->isVisible());
    QVERIFY2(Tavrion_CutControls(*card).isEmpty(), qPrintable(Tavrion_CutControls(*card).join(u"; "_s)));
}

void TestAReasF::openCardIsBroughtForward()
{
    TVell_AReasF *first = openReas(37002);
    QVERIFY(first);
    Vell_OpenRealEstateCard(37002, 0);
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_AReas, cards);
    QCOMPARE(cards.size(), 1);
}

// The new real estate takes the property's building but not its ancillary
// area, offers Store at once, and stored carries what the user changed back
// to the property through the procedure.
void TestAReasF::newCardFromAPropertyStoresAndLinksIt()
{
    insertProperty(37931, 0, u"Ηρώων Πολυτεχνείου"_s);
    TVell_AReasF *card = openReas(-1, 37931);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Νέο Ακίνητο"_s);
    QCOMPARE(card->Building->StreetE->text(), u"Ηρώων Πολυτεχνείου"_s);
    QCOMPARE(card->Building->HomeM2E->Value(), 70.5);
    QCOMPARE(card->Building->AncillaryE->Value(), 0.0);
    QCOMPARE(card->Building->Kind(), TPropertyCardDesk::kindOf(m_office, 15, u"Μονοκατοικία"_s));
    QVERIFY(card->DoStoreRecL->isVisible());
    QCOMPARE(card->PropsQ->recordCount(), 1);
    QCOMPARE(card->PropsQ->fieldByName(u"PROP_REAS"_s).asInteger(), 0);

    card->Building->StreetNumE->setText(u" 18 "_s);
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    const int id = card->rec_id.toInt();
    QVERIFY(id > 0);
    QCOMPARE(card->BasCaption(), u"[%1] Ακίνητο"_s.arg(id));
    QCOMPARE(value(u"select REAS_STREETNUM from T_REAL_ESTATE where REAS_ID = ?"_s, {id}).toString(), u"18"_s);
    QCOMPARE(value(u"select PROP_REAS from T_PROPERTIES where PROP_ID = 37931"_s).toInt(), id);
    QCOMPARE(value(u"select PROP_STREETNUM from T_PROPERTIES where PROP_ID = 37931"_s).toString(), u"18"_s);
    QCOMPARE(value(u"select PROP_ANCILLARY from T_PROPERTIES where PROP_ID = 37931"_s).toDouble(), 9.0);
    QCOMPARE(card->PropsQ->recordCount(), 1);
    QCOMPARE(card->SourceProperty(), 0);
}

void TestAReasF::kindIsRequired()
{
    TVell_AReasF *card = openReas(-1);
    QVERIFY(card);
    const int before = value(u"select count(*) from T_REAL_ESTATE"_s).toInt();
    card->Building->StreetE->setText(u"Χωρίς είδος"_s);
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 0);
    QCOMPARE(m_desk.messages->last().text, u"Ασυμπλήρωτο Είδος Περιουσιακού Στοιχείου!"_s);
    QCOMPARE(value(u"select count(*) from T_REAL_ESTATE"_s).toInt(), before);
    QCOMPARE(card->Building->StreetE->text(), u"Χωρίς είδος"_s);
}

void TestAReasF::deletionWaitsForTheProperties_data()
{
    QTest::addColumn<int>("realEstate");
    QTest::addColumn<int>("properties");
    QTest::newRow("two properties") << 37001 << 2;
    QTest::newRow("none") << 37933 << 0;
}

void TestAReasF::deletionWaitsForTheProperties()
{
    QFETCH(int, realEstate);
    QFETCH(int, properties);
    if (properties == 0)
        m_office.execute(u"insert into T_REAL_ESTATE (REAS_ID, REAS_TYPE) values (?, 1)"_s, {realEstate});
    TVell_AReasF *card = openReas(realEstate);
    QVERIFY(card);
    m_desk.messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    const QString stays = u"select count(*) from T_REAL_ESTATE where REAS_ID = ?"_s;
    if (properties > 0) {
        QCOMPARE(m_desk.messages->last().text,
                 u"Αδύνατη η διαγραφή:<br>Αναφέρονται σε αυτό %1 ιδιοκτησίες"_s.arg(properties));
        QCOMPARE(value(stays, {realEstate}).toInt(), 1);
    } else {
        QCOMPARE(m_desk.messages->last().text, u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
        QCOMPARE(value(stays, {realEstate}).toInt(), 0);
    }
}

void TestAReasF::droppedPropertyIsAttached_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("attached");
    QTest::newRow("yes") << 2 << true;
    QTest::newRow("cancelled") << 1 << false;
}

void TestAReasF::droppedPropertyIsAttached()
{
    QFETCH(int, answer);
    QFETCH(bool, attached);
    const int property = attached ? 37934 : 37935;
    insertProperty(property, 0, u"Άλλη οδός"_s);
    TVell_AReasF *card = openReas(37002);
    QVERIFY(card);
    const int before = card->PropsQ->recordCount();
    m_desk.messages->queueAnswer(answer);
    std::unique_ptr<QMimeData> data(Vell_PropertyDragData(property));
    QVERIFY(card->DropProperty(*data));
    QVERIFY(m_desk.messages->last().text.startsWith(
        u"Έχετε ζητήσει να συσχετίσετε τήν Ιδιοκτησία με ID:<b>%1</b>    <br>με το Ακίνητο με ID:<b>37002</b>"_s.arg(
            property)));
    QCOMPARE(m_desk.messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
    const QString reas = u"select PROP_REAS, PROP_STREET from T_PROPERTIES where PROP_ID = ?"_s;
    const QList<QVariant> row = m_office.query(reas, {property}).rows.value(0);
    QCOMPARE(row.value(0).toInt(), attached ? 37002 : 0);
    QCOMPARE(row.value(1).toString(), attached ? u"Γιάννουλη"_s : u"Άλλη οδός"_s);
    QCOMPARE(card->PropsQ->recordCount(), before + (attached ? 1 : 0));
}

void TestAReasF::unstoredCardTakesNoProperty()
{
    insertProperty(37936, 0, u"Μένει"_s);
    TVell_AReasF *card = openReas(-1);
    QVERIFY(card);
    std::unique_ptr<QMimeData> data(Vell_PropertyDragData(37936));
    QVERIFY(card->DropProperty(*data));
    QCOMPARE(m_desk.messages->last().text, StopText);
    QCOMPARE(m_desk.messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(m_desk.messages->last().escButton, 0);
    QCOMPARE(value(u"select PROP_REAS from T_PROPERTIES where PROP_ID = 37936"_s).toInt(), 0);
}

void TestAReasF::onlyPropertiesAreAccepted()
{
    TVell_AReasF *card = openReas(37002);
    QVERIFY(card);
    QMimeData text;
    text.setText(u"37013"_s);
    QVERIFY(!card->DropProperty(text));
    QMimeData wrong;
    wrong.setData(Vell_PropertyDragFormat(), "όχι");
    QVERIFY(!card->DropProperty(wrong));
    QCOMPARE(m_desk.messages->count(), 0);
}

QTEST_MAIN(TestAReasF)
#include "tst_AReasF.moc"
