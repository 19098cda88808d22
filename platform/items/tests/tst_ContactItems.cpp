// Contacts written as vCard 4.0 files that Python's vobject reads: names,
// addresses, escapes and folded lines; read back by the store by marker.

#include "Oxal_Contact.h"
#include "Oxal_ItemRestriction.h"
#include "Oxal_ItemStore.h"
#include "Oxal_VCard.h"

#include <TavrionProcessLocale.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Holds the characters that vCard text has to escape (comma, semicolon, backslash, line break)
// plus a tail long enough to fold. The repeated phrase takes 32 octets in UTF-8, so eight of them
// make 256, more than three lines of 75 can hold.
const QString LongNote = u"Σημείωση με κόμμα, ερωτηματικό; και \\ ανάποδη κάθετο\nδεύτερη γραμμή "_s
                         + QString(u"ελληνικό κείμενο "_s).repeated(8);

// What vobject reads from a vCard file, one "name=value" a line; N and ADR
// by their parts.
QString readContactByVobject(const QString &fileName)
{
    // A line break inside a value is printed as a backslash and an n, so a property stays on one
    // line of output and can be compared as a line. ADR is led by its first TYPE parameter; an
    // address without one would end the script with a traceback.
    const QString script = uR"(import sys, vobject
card = vobject.readOne(open(sys.argv[1], encoding="utf-8").read())
for child in card.getChildren():
    value = child.value
    if child.name == "N":
        value = "|".join([value.family, value.given, value.additional])
    elif child.name == "ADR":
        value = child.params["TYPE"][0] + "|" + "|".join([value.street, value.city, value.code, value.country])
    elif isinstance(value, list):
        value = "|".join(value)
    print(child.name + "=" + str(value).replace("\n", "\\n"))
)"_s;
    QProcess python;
    // The arguments go as a list and pass no shell, so a path with blanks or Greek letters needs
    // no quoting. After -c and the script, the file name is sys.argv[1].
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, script, fileName});
    python.waitForFinished();
    // Errors are appended to the output, so a traceback from Python shows up in the message of the
    // check that fails on it.
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
}

// Gives back a contact already saved, so its file can be read at once; the caller owns it.
std::unique_ptr<TOxalContact> addClient(TOxalItemStore &store, const QString &marker)
{
    // Ownership moves from the general item pointer to one of the contact type. The static_cast
    // checks nothing at run time, so the kind asked for must stay Contact.
    std::unique_ptr<TOxalContact> contact(static_cast<TOxalContact *>(store.Add(TOxalItemKind::Contact).release()));
    contact->BillingInformation = marker;
    // The name is in capitals on purpose: the value must still arrive as the family name in N,
    // which shows that the case of a property name does not matter.
    contact->SetProperty(u"LASTNAME"_s, u"Παπαδόπουλος"_s);
    contact->SetProperty(u"FirstName"_s, u"Γιώργος"_s);
    contact->SetProperty(u"MiddleName"_s, u"(Ιωάννη)"_s);
    // A semicolon separates the parts of ADR, so without escaping "3ος" would slip into the next
    // part and the city would be read wrongly.
    contact->SetProperty(u"HomeAddressStreet"_s, u"Πανεπιστημίου 10; 3ος"_s);
    contact->SetProperty(u"HomeAddressCity"_s, u"Αθήνα"_s);
    contact->SetProperty(u"HomeAddressPostalCode"_s, u"10671"_s);
    contact->SetProperty(u"HomeAddressCountry"_s, u"Ελλάδα"_s);
    contact->SetProperty(u"HomeTelephoneNumber"_s, u"2101234567"_s);
    contact->SetProperty(u"Home2TelephoneNumber"_s, u"2107654321"_s);
    contact->SetProperty(u"MobileTelephoneNumber"_s, u"6971234567"_s);
    contact->SetProperty(u"Email1Address"_s, u"gp@example.gr"_s);
    contact->SetProperty(u"Email1AddressType"_s, u"SMTP"_s);
    contact->SetProperty(u"Body"_s, LongNote);
    // The day comes first here. The card must hold 19700305 and the store must give back
    // 1970-03-05; a month-first reading would make it 3 May.
    contact->SetProperty(u"Birthday"_s, u"05/03/1970"_s);
    contact->SetProperty(u"Categories"_s, u"Πελάτης"_s);
    contact->SetProperty(u"GovernmentIDNumber"_s, u"ΑΒ 123456"_s);
    contact->SetProperty(u"OrganizationalIDNumber"_s, u"1042"_s);
    contact->Save();
    return contact;
}

} // namespace

// Every test makes its own temporary root and store, so none depends on what another wrote. The
// Python reader checks what other programs see in a card, and the restriction checks what the
// store itself reads back.
class TestContactItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contactReadByOtherParser_data();
    void contactReadByOtherParser();
    void linesFoldedWithinCharacters();
    void contactReadBackAndRestricted();
    void organisationKind();
    void unknownPropertyChangesNothing();
};

// Under the workstation's Greek locale too: its C library formats must not
// reach the card's dates.
void TestContactItems::contactReadByOtherParser_data()
{
    // The rows must fill a column named "locale", which the test fetches by that name.
    TavrionProcessLocale::addRows();
}

void TestContactItems::contactReadByOtherParser()
{
    QFETCH(QByteArray, locale);
    // Made before the store and kept to the end of the test, so that the card is written while
    // this object is in place.
    const TavrionProcessLocale workstation(locale.constData());
    QVERIFY2(workstation.active(), locale.constData());
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    const auto contact = addClient(store, u"BRENVALE_ZEPH_APPL"_s);
    QVERIFY(contact->FileName().startsWith(store.DefaultFolder(10)->Directory()));
    QVERIFY(contact->FileName().endsWith(u".vcf"_s));
    const QString read = readContactByVobject(contact->FileName());
    // The line break added to each expected line pins the end of the value: "TEL=2101234567" would
    // not match a longer number. The order of the lines does not matter. Properties such as
    // GovernmentIDNumber are expected under X-TAVRION- and their name in capitals.
    for (const QString &line : {u"VERSION=4.0"_s, u"KIND=individual"_s, u"FN=Γιώργος Παπαδόπουλος"_s,
                                u"N=Παπαδόπουλος|Γιώργος|(Ιωάννη)"_s,
                                u"ADR=home|Πανεπιστημίου 10; 3ος|Αθήνα|10671|Ελλάδα"_s, u"TEL=2101234567"_s,
                                u"EMAIL=gp@example.gr"_s, u"BDAY=19700305"_s, u"CATEGORIES=Πελάτης"_s,
                                u"X-BILLING-INFORMATION=BRENVALE_ZEPH_APPL"_s, u"X-TAVRION-EMAIL1ADDRESSTYPE=SMTP"_s,
                                u"X-TAVRION-GOVERNMENTIDNUMBER=ΑΒ 123456"_s,
                                u"NOTE="_s + QString(LongNote).replace(u"\n"_s, u"\\n"_s)})
        QVERIFY2(read.contains(line + u'\n'), qPrintable(line + u"\n---\n"_s + read));
}

void TestContactItems::linesFoldedWithinCharacters()
{
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    const auto contact = addClient(store, {});
    QFile file(contact->FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting at the line feed alone leaves the carriage return at the end of each piece, which
    // is why it counts in the size below.
    const QList<QByteArray> lines = file.readAll().split('\n');
    int continuations = 0;
    for (const QByteArray &line : lines) {
        QVERIFY2(line.size() <= 76, line.constData()); // 75 octets and the CR
        // A Greek letter takes two octets. Were a fold to fall between them, each half would be
        // invalid UTF-8 and decode to the replacement character, for instance CE at one line's end
        // and A3 at the next one's start.
        QVERIFY2(!QString::fromUtf8(line).contains(QChar::ReplacementCharacter), line.constData());
        // A folded line goes on in the next one after a leading blank; the comparison counts as 0
        // or 1.
        continuations += line.startsWith(' ');
    }
    // Makes sure that the card really had long text to fold, so the checks in the loop were put to
    // use.
    QVERIFY(continuations >= 2);
}

void TestContactItems::contactReadBackAndRestricted()
{
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    const auto ours = addClient(store, u"A"_s);
    // A second contact with another marker, so that a restriction that ignored its filter would
    // count 2.
    addClient(store, u"B"_s);
    const TOxalItemRestriction found(*store.DefaultFolder(10), u"[BillingInformation]='A'"_s);
    QCOMPARE(found.Count(), 1);
    // Casting to a reference throws if the store read the file back as another type, which fails
    // the test instead of using a wrong object.
    const auto &contact = dynamic_cast<const TOxalContact &>(found.Item(0));
    QCOMPARE(contact.EntryID(), ours->EntryID());
    // Goes through the whole list of names, so a property added to it is covered without a change
    // here. Birthday is the exception, since it comes back in ISO form and not as it was typed.
    for (const QString &name : TOxalContact::PropertyNames()) {
        const QString expected = name == u"Birthday"_s ? u"1970-03-05"_s : ours->Property(name);
        QCOMPARE(contact.Property(name), expected);
    }
}

void TestContactItems::organisationKind()
{
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    auto item = store.Add(TOxalItemKind::Contact);
    auto &company = static_cast<TOxalContact &>(*item);
    // No personal name is set: the company name alone has to turn the card into KIND=org and
    // supply FN as well as ORG.
    company.SetProperty(u"CompanyName"_s, u"Αφοί Κ. Νικολάου Ο.Ε."_s);
    company.SetProperty(u"BusinessTelephoneNumber"_s, u"2310111222"_s);
    company.SetProperty(u"Business2TelephoneNumber"_s, u"2310333444"_s);
    company.Save();
    const QString read = readContactByVobject(company.FileName());
    QVERIFY2(read.contains(u"KIND=org\n"_s), qPrintable(read));
    QVERIFY2(read.contains(u"FN=Αφοί Κ. Νικολάου Ο.Ε.\n"_s), qPrintable(read));
    QVERIFY2(read.contains(u"ORG=Αφοί Κ. Νικολάου Ο.Ε.\n"_s), qPrintable(read));
    // Without a filter the restriction takes in the whole folder, and the company is the one
    // contact in it.
    const TOxalItemRestriction all(*store.DefaultFolder(10));
    const auto &back = dynamic_cast<const TOxalContact &>(all.Item(0));
    // Both numbers are business telephones, so the card must keep them apart well enough for each
    // to return to its own property.
    QCOMPARE(back.Property(u"BusinessTelephoneNumber"_s), u"2310111222"_s);
    QCOMPARE(back.Property(u"Business2TelephoneNumber"_s), u"2310333444"_s);
}

void TestContactItems::unknownPropertyChangesNothing()
{
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    auto item = store.Add(TOxalItemKind::Contact);
    auto &contact = static_cast<TOxalContact &>(*item);
    // An unknown name is reported by the return value, not by an exception, and reading it gives
    // an empty string.
    QVERIFY(!contact.SetProperty(u"NONE"_s, u"x"_s));
    QVERIFY(contact.Property(u"NONE"_s).isEmpty());
    // Pins the size of the key list; adding or removing a mappable key means changing this number
    // too.
    QCOMPARE(TOxalContact::MappableKeys().size(), 38);
}

// Supplies this program's main() without a GUI, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestContactItems)
#include "tst_ContactItems.moc"
