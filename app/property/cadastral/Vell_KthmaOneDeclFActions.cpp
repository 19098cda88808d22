// The declaration card's buttons and actions: the data taken from the
// cadastral offices, the bank, the office's attorneys and the debtors, the
// unlock of a finally issued declaration, and the prints and the copy.
#include "Vell_KthmaOneDeclF.h"

#include "Vell_KthmaDeclBoxes.h"
#include "Vell_KthmaQuery.h"
#include "Vell_KthmaSelplhrexF.h"

#include <Oxal_Menus.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Declension.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlCursor.h>
#include <Vell_ApplInfo.h>
#include <Vell_CatVarF.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// True for answer 1 alone, the place of Yes in the button list; any other answer counts as a
// refusal, so callers can simply return.
bool kthmaAsk(const QString &question)
{
    return OxalMessageDlg(question, mkQuestion, {OxalCap_Yes, OxalCap_DefCancel}, 2) == 1;
}

void kthmaRefuse(const QString &text)
{
    OxalMessageDlg(text, mkWarning, {OxalCap_Cancel}, 1);
}

// Surname, a blank and name; then " του " and the father's name in the
// genitive when the person has one.
QString kthmaPersonText(const QString &surname, const QString &name, const QString &father, bool withFather)
{
    // The outer trim further down drops the blank left over when the surname or the name is empty.
    QString text = surname.trimmed() + u' ' + name.trimmed();
    // A father's name of blanks alone counts as none, so no " του " is left hanging at the end.
    if (withFather && !father.trimmed().isEmpty())
        text += u" του "_s + Get_FName_Genikh(father.trimmed(), 0);
    return Uni_UpperCase(text.trimmed());
}

} // namespace

// Opens a category list for one box and returns; the choice arrives later through CallBack(). A
// disabled box is left alone, so the list cannot change it.
void TKthmaOneDeclF::Edit_SelectFromReady(QLineEdit *edit, int list)
{
    if (!edit->isEnabled())
        return;
    // Box and list are noted before the list opens, because CallBack() matches the answer against
    // m_pickedList and writes it into m_pickedBox.
    m_pickedBox = edit;
    m_pickedList = list;
    Vell_SelectVarCateg(u"Επιλογή"_s, list, this);
}

void TKthmaOneDeclF::OfficeBClick()
{
    // The picked box is not noted here: CallBack() knows this answer by the office category and
    // fills two boxes from it.
    Vell_SelectVarCateg(u"Επιλογή Κτηματολογικού Γραφείου"_s, m_case.officeCategory, this);
}

// Takes the answers of the selection windows. What tells which window answered; Appl_Info carries
// the choice, for an attorney the id in Var_Arr[0], for a category the text in Var_Arr[1].
void TKthmaOneDeclF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    if (!Appl_Info)
        return;
    if (What == AttorneyAnswer) {
        Set_DirectorPlhrex_Info(Appl_Info->Var_Arr[0].toInt());
        return;
    }
    const QString chosen = Appl_Info->Var_Arr[1].toString();
    // An answer's code is the base plus its category, so category 7 answers as CategoryAnswerBase
    // + 7. Without the test for a positive category, an unset one would match the bare base. The
    // office comes before the picked box, because its text must be split into name and code.
    if (m_case.officeCategory > 0 && What == CategoryAnswerBase + m_case.officeCategory) {
        const auto [name, code] = Vell_KthmaSplitOffice(chosen);
        OTA_ED->setText(name);
        OTA_CODE_ED->setText(code);
        return;
    }
    if (m_pickedBox && What == CategoryAnswerBase + m_pickedList)
        m_pickedBox->setText(chosen);
}

// Asks first, since boxes 15 to 20 are overwritten. A new declaration calls Set_Cust_Info()
// directly, without the question.
void TKthmaOneDeclF::CustBClick()
{
    if (kthmaAsk(u"Είσθε σίγουροι ότι θέλετε να ενημερώσετε τα σχετικά πεδία<br>με τα Στοιχεία του Πελάτου;"_s))
        Set_Cust_Info();
}

// Copies the case's customer into boxes 15 to 20 of the card; the declaration's row changes only
// when the card is stored.
void TKthmaOneDeclF::Set_Cust_Info()
{
    const TOxalSqlCursor cursor;
    const auto customer = Vell_KthmaOpen(u"select SY_ID,SY_LNAME,SY_FNAME,SY_AFM,SY_EPAGLEKT,SY_ADDR1,  "
                                                   "SY_CITY1,SY_USRSTR1,SY_USRSTR2 from T_SYNALL where SY_ID = %1"_s
                                                       .arg(m_case.customerId));
    // Anything but exactly one row leaves the boxes as they were.
    if (customer->recordCount() != 1) {
        kthmaRefuse(u"Δεν βρέθηκαν Στοιχεία για τον Πελάτη της Δήλωσης!"_s);
        return;
    }
    // Each value is trimmed before it is joined, so padding in a column does not end up between
    // surname and name.
    const auto text = [&customer](const char16_t *column) {
        return customer->fieldByName(QString::fromUtf16(column)).asString().trimmed();
    };
    TextBox(u"A_15_ED"_s)->setText(text(u"SY_LNAME") + u' ' + text(u"SY_FNAME"));
    TextBox(u"A_16_ED"_s)->setText(text(u"SY_USRSTR1"));
    TextBox(u"A_17_ED"_s)->setText(text(u"SY_EPAGLEKT"));
    TextBox(u"A_18_ED"_s)->setText(text(u"SY_USRSTR2"));
    TextBox(u"A_19_ED"_s)->setText(text(u"SY_ADDR1") + u", "_s + text(u"SY_CITY1"));
    TextBox(u"A_20_ED"_s)->setText(text(u"SY_AFM"));
}

void TKthmaOneDeclF::PlhrexBClick()
{
    // The chosen attorney comes back through CallBack() as AttorneyAnswer, which calls
    // Set_DirectorPlhrex_Info().
    Vell_SelectKthmaPlhrex(this);
}

// Copies the attorney's details into the declaration's boxes. It is a copy: later changes to the
// attorney's own card do not reach a declaration already filled.
void TKthmaOneDeclF::Set_DirectorPlhrex_Info(int AttorneyID)
{
    const TOxalSqlCursor cursor;
    const auto attorney =
        Vell_KthmaOpen(u"select * from T_KTHMA_ANTI where KTHMA_ANTI_ID = %1"_s.arg(AttorneyID));
    if (attorney->recordCount() != 1) {
        kthmaRefuse(u"Δεν βρέθηκαν Στοιχεία για τον Πληρεξούσιο!"_s);
        return;
    }
    // Column and box share their number, so KTHMA_ANTI_A_37 goes into A_37_ED. The range must stay
    // in step with the boxes of the representative's card.
    for (int box = 31; box <= 44; ++box)
        TextBox(u"A_%1_ED"_s.arg(box))->setText(attorney->fieldByName(u"KTHMA_ANTI_A_%1"_s.arg(box)).asString());
}

void TKthmaOneDeclF::writeDebtor(int box, const QString &surname, const QString &name, const QString &father,
                                 bool withFather, const QString &taxNumber)
{
    // Name and tax number are replaced together, so a box never pairs a new name with the previous
    // person's number.
    TextBox(u"C_%1_ED"_s.arg(box))->setText(kthmaPersonText(surname, name, father, withFather));
    TextBox(u"C_%1_AFM_ED"_s.arg(box))->setText(taxNumber.trimmed());
}

// Works in two steps: the case's own debtor is written first, then, if the case has at least two
// opponents and the user agrees, both boxes are overwritten with the first two. Refusing the
// second question keeps the result of the first step.
void TKthmaOneDeclF::GetcaseAntiBClick()
{
    if (!kthmaAsk(u"Είσθε σίγουροι ότι θέλετε να ενημερώσετε τα σχετικά πεδία<br>με τα Στοιχεία του/ων Αντιδίκου/ων;"_s))
        return;
    const TKthmaDeclCase &debtor = m_case;
    // A natural person goes into 122, with the father's name, and 123 is emptied; any other debtor
    // goes into 123, without it, and 122 is emptied.
    const int kept = debtor.debtorNatural ? 122 : 123;
    const int emptied = debtor.debtorNatural ? 123 : 122;
    writeDebtor(kept, debtor.debtorSurname, debtor.debtorName, debtor.debtorFather, debtor.debtorNatural,
                debtor.debtorTaxNumber);
    TextBox(u"C_%1_ED"_s.arg(emptied))->clear();
    TextBox(u"C_%1_AFM_ED"_s.arg(emptied))->clear();
    const auto opponents = Vell_KthmaOpen(u"select SY_LNAME,SY_FNAME,SY_ID,SY_AFM,SY_ISFP,CRY_MAIN,SY_PNAME "
                                                    "from t_crossyp left join T_SYNALL on CRY_PERSON=SY_ID "
                                                    "where CRY_YP=%1 and CRY_KIND=2 order by CRY_MAIN"_s
                                                        .arg(m_case.caseId));
    const int count = opponents->recordCount();
    // With fewer than two opponents the debtor written above stands.
    if (count < 2)
        return;
    // The count shown is that of all opponents, yet two at most are taken: of four, the first two
    // in the query's order.
    const QString question =
        u"Στην Υπόθεση υπάρχουν %1 Αντίδικοι!<br>Αν επιλέξετε το «2 Αντίδικοι» θα περασθούν ΚΑΙ τα 2 Ονόματα στην "
        "Δήλωση<br>με τον βασικό αντίδικο στη θέση 122 και τον 2οντα στην θέση 123<Br>ανεξάρτητα αποτο είδος τους"_s
            .arg(count);
    if (OxalMessageDlg(question, mkQuestion, {u"^«2 Αντίδικοι»"_s, OxalCap_Cancel}, 2) != 1)
        return;
    // CRY_MAIN "+" sorts before "-": the main opponent comes first.
    opponents->first();
    for (int box : {122, 123}) {
        // Reads the query's current row, so the next() at the end of each pass is what gives 123
        // the second opponent.
        const auto text = [&opponents](const char16_t *column) {
            return opponents->fieldByName(QString::fromUtf16(column)).asString();
        };
        writeDebtor(box, text(u"SY_LNAME"), text(u"SY_FNAME"), text(u"SY_PNAME"), true, text(u"SY_AFM"));
        opponents->next();
    }
}

// Changes the stored row directly, without edit mode, then rereads the card. If the server
// refuses, the card keeps showing the declaration as issued.
void TKthmaOneDeclF::DoUnLockLExecute()
{
    if (!kthmaAsk(u"Πρόκειται να ακυρώσετε την Οριστικοποίηση<br>της εμφανιζομένης Δήλωσης "
                  "Κτηματολογίου!<br>Είσθε Σίγουροι;"_s))
        return;
    try {
        // The cursor object lives inside the try block, so it is gone before either message box
        // opens.
        const TOxalSqlCursor cursor;
        Vell_KthmaExecute(u"update T_KTHMA_DECL set KDE_IS_FINAL_ISSUED='-', KDE_ISSUE_DATE=null where KDE_ID=%1"_s.arg(
            rec_id.toInt()));
    } catch (const EOxalServerError &error) {
        // Message texts are shown as markup, as the <br> in the others shows; the server's text is
        // escaped so that a "<" in it stays visible.
        kthmaRefuse(OxalHTMLEscape(error.message()));
        return;
    }
    OxalInfoMessage(u"Η διαδικασία ολοκληρώθηκε επιτυχώς!"_s);
    Read_Data();
    // Fill_Form() disables editing for an issued declaration but does not enable it again, so that
    // is done here, within the user's update right.
    DoEnterEditL->setEnabled(CanUpdate);
}

void TKthmaOneDeclF::DoPreviewLExecute()
{
    // The print is made from the stored row by its id, hence the test. Preview passes 1 where
    // DoPrintLExecute() passes 2.
    if (storedDeclaration())
        Vell_Routes().Property.Vell_ShowKthmaDeclPrint.Run(DoPreviewL->text(), 1, rec_id.toInt(), this);
}

void TKthmaOneDeclF::DoPrintLExecute()
{
    if (!storedDeclaration())
        return;
    // Printing needs the ready mark, preview does not. The tick box on the card is what is tested
    // here.
    if (!ReadyOn->isChecked()) {
        kthmaRefuse(u"Η συγκεκριμένη Δήλωση ΔΕΝ έχει σημανθεί ώς Έτοιμη<br>και δεν μπορεί να τυπωθεί!<br>Τσεκάρετε το "
                    "«Είναι Έτοιμη» και ξαναδοκιμάστε..."_s);
        return;
    }
    Vell_Routes().Property.Vell_ShowKthmaDeclPrint.Run(DoPrintL->text(), 2, rec_id.toInt(), this);
}

void TKthmaOneDeclF::PrintEntypoPlhromhsLExecute()
{
    if (storedDeclaration())
        Vell_Routes().Property.Vell_ShowKthmaPayPrint.Run(PrintEntypoPlhromhsL->text(), 2, rec_id.toInt(), this);
}

void TKthmaOneDeclF::CopyDataLExecute()
{
    // The copy window gets the case and the declaration's id, so a row must exist before it can
    // open.
    if (!storedDeclaration()) {
        kthmaRefuse(u"Καταχωρείστε πρώτα την Εγγραφή και μετά δοκιμάστε ξανά!.."_s);
        return;
    }
    Vell_Routes().Property.Vell_ShowKthmaCopy.Run(CopyDataL->text(), m_case.caseId, rec_id.toInt(), this);
}
