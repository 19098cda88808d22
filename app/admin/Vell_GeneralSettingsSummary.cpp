/*
 * Turns the current application settings into an HTML page for a text browser.
 * Display_GeneralSettings opens the page and lets one function per section append its lines to a
 * shared list, then joins them for the viewer. Each setting passes through Format_SettingLine,
 * which indents it by level and has its value turned into text according to its type. The order of
 * the calls is the order on the page.
 */
#include "Vell_LocSettingsF.h"

#include <Oxal_FormatFloat.h>
#include <Oxal_HTMLEscape.h>
#include <Vell_ApplInfo.h>

#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

constexpr int summaryLevelMargin = 15;
constexpr int summaryDeptLevel = 899;

// The type held in the variant decides the form. An invalid one gives "VarEmpty", whole numbers
// are grouped without decimals and doubles get two, so 1234.5 is shown with the decimals 50. Types
// not listed, such as an unsigned int, go through their plain string form.
QString summaryValueText(const QVariant &value)
{
    if (!value.isValid())
        return u"VarEmpty"_s;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? u"ΝΑΙ"_s : u"ΟΧΙ"_s;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Oxal_FormatFloat(u"###,##0"_s, value.toDouble(), TOxalNumberSeparators());
    case QMetaType::Double: return Oxal_FormatFloat(u"###,##0.00"_s, value.toDouble(), TOxalNumberSeparators());
    default: break;
    }
    // Folders and names are the office's own text: a "<" or "&" in them is
    // shown, not read as markup.
    const QString text = value.toString();
    // The placeholder for an empty text has angle brackets of its own, so it must be escaped as
    // well or the browser would take it for a tag.
    return OxalHTMLEscape(text.isEmpty() ? u"<Κενό>"_s : text);
}

void summaryHeading(QStringList &lines, const QString &heading)
{
    lines << heading;
}

void summaryLine(QStringList &lines, int level, const QString &caption, const QVariant &value)
{
    lines << Format_SettingLine(level, caption, value);
}

void summaryGeneral(QStringList &lines, const TVell_ApplInfo &info)
{
    // Dereferenced here and in summaryDocuments, so ZephFilesInfo must be set whenever
    // Vell_ApplInfo is.
    const TZephFiles_Info &docs = *info.ZephFilesInfo;
    const TVell_Plus &plus = info.PlusInfo;
    summaryHeading(lines, u"<b><u>Γενικές Παράμετροι</b></u><br>"_s);
    summaryLine(lines, 1, u"Χρήση ΜΟΝΟ κεφαλαίων χαρακτήρων στην Ονοματοδοσία των Εγγράφων"_s, docs.OnlyCapsFName);
    summaryLine(lines, 1, u"Πρόσθεση του ID υπόθεσης στα δημιουργούμενα ονόματα εγγράφων"_s, docs.AddCaseID2FName);
    summaryLine(lines, 1, u"Εμφάνιση του Εξωτ.Δικηγ. σε όλες τις Κάρτες Οικονομικών Κινήσεων"_s,
                plus.DisplayEdikInAllEco);
    summaryLine(lines, 1, u"Εμφάνιση Απασχόλησης ΚΑΙ στις Οικονομικές Κινήσεις"_s, plus.DisplayTimeInEcoMoves);
    summaryLine(lines, 1, u"Χρήση ΚΑΙ Συνεχόμενου Αύξοντα Αριθμού στους Πελάτες"_s, plus.Use_CustAA);
    summaryLine(lines, 1, u"Χρήση ΚΑΙ Συνεχόμενου Αύξοντα Αριθμού στους Αντιδίκους"_s, plus.Use_AntiAA);
}

void summaryRequired(QStringList &lines, const TNeeded_Data &required)
{
    summaryHeading(lines, u"<br><b><u>Υποχρεωτική Συμπλήρωση Πεδίων</b></u><br>"_s);
    summaryLine(lines, 1, u"Χειριστής(ές) Δικηγόρος(οι) Υπόθεσης"_s, required.CaseUser);
    summaryLine(lines, 1, u"Βασική Κατηγ/ση Υπόθεσης"_s, required.CaseCateg);
    summaryLine(lines, 1, u"Τμήμα Υπόθεσης"_s, required.CaseDept);
    summaryLine(lines, 1, u"Ημερ.Έναρξης Υπόθεσης"_s, required.CaseBegDate);
    summaryLine(lines, 1, u"ΑΦΜ Πελάτου"_s, required.CustTaxID);
}

void summaryLimits(QStringList &lines, const TMaxRecsRet &limits)
{
    summaryHeading(lines, u"<br><b><u>Μέγιστος Αριθμός Επιστρεφομένων Εγγραφών</b></u><br>"_s);
    // The rows appear in the order of this list. The limits are qint32 and so come out as grouped
    // whole numbers.
    const QList<std::pair<const char16_t *, qint32>> rows = {
        {u"Υποθέσεις (Γενικός Κατάλογος)", limits.MaxCasesGen},
        {u"Υποθέσεις (Στην Κάρτα Κάθε Πελάτη", limits.MaxCasesEachCust},
        {u"Υποθέσεις (Στην Κάρτα Κάθε Αντιδίκου)", limits.MaxCasesEachAnti},
        {u"Υποθέσεις (Collection)", limits.MaxCasesColl},
        {u"Ενέργειες", limits.MaxYpEnergGen},
        {u"Ενέργειες Περιόδου", limits.MaxgetEnCurrRec},
        {u"Πελάτες (Γεν.Κατάλογος)", limits.MaxCustGen},
        {u"Αντίδικοι (Γεν.Κατάλογος)", limits.MaxAntiGen},
        {u"Δ.Επιμ, Εξ.Δικ/γοι, Συμβ/φοι κλπ (Γεν.Κατάλογος)", limits.MaxLSPGen},
        {u"Σύνολο Συναλλ/νων (Γεν.Κατάλογος)", limits.MaxSynallGen}};
    for (const auto &[caption, limit] : rows)
        summaryLine(lines, 1, QString::fromUtf16(caption), limit);
}

void summaryDocuments(QStringList &lines, const TVell_ApplInfo &info)
{
    const TZephFiles_Info &docs = *info.ZephFilesInfo;
    summaryHeading(lines, u"<br><b><u>Ρυθμίσεις Εγγράφων</b></u><br>"_s);
    summaryLine(lines, 1, u"Κατάλογοι γιά Αποδοχή Συσχετισμού ή Αναζήτηση"_s, Vell_SettingHeading);
    // Paths are numbered from 1, padded to three places: the first reads "  1:  " and then the
    // path. The path is put in by the last arg, so a "%1" inside a folder name stays as it is.
    // With no caption, the line shows just this text.
    for (int i = 0; i < info.PathsList.size(); ++i)
        summaryLine(lines, 2, QString(), u"%1:  %2"_s.arg(i + 1, 3).arg(info.PathsList.at(i)));
    summaryLine(lines, 1, u"Λοιπές Ρυθμίσεις Εγγράφων"_s, Vell_SettingHeading);
    summaryLine(lines, 2, u"Περιλαμβάνονται και οι ΥποΚατάλογοι"_s, docs.UseSubFold);
    // The two lines at level 3 belong to this switch and are shown even when it is off.
    summaryLine(lines, 2, u"Δημιουργία Νέου Εγγράφου σε Προκαθορισμένη Θέση"_s, docs.UseNewDocOn);
    summaryLine(lines, 3, u"Προκαθορισμένη Θέση"_s, docs.NewDocPath);
    summaryLine(lines, 3, u"Επιτρέπονται και οι ΥποΚατάλογοι"_s, docs.UseNewDocSubOn);
    summaryLine(lines, 2, u"Κατάλογος για ΝεοΣυσχετιζόμενα Email"_s, docs.New_DDEmail_Path);
    summaryLine(lines, 2, u"Κατάλογος για Αρχεία Τόκων"_s, docs.NewTokPath);
}

void summaryDepartments(QStringList &lines, const TVell_ApplInfo &info)
{
    // Level 899 still gets no section; 900 is the first that does.
    if (info.Appl_Level <= summaryDeptLevel)
        return;
    summaryHeading(lines, u"<br><b><u>Έλεγχος Πρόσβασης Βάσει Τμημάτων</b></u><br>"_s);
    // The comparison makes a bool of the number, so the page says yes or no: 1 is yes, any other
    // value no.
    summaryLine(lines, 1, u"Ενεργοποιημένη"_s, info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT == 1);
}

} // namespace

QString Format_SettingLine(int level, const QString &caption, const QVariant &value)
{
    // Each level adds 15 pixels: level 1 starts at 15, level 2 at 30 and level 3 at 45.
    const QString opening = u"<p class=\"MyStyle\" style=\"margin-left: %1px\">"_s.arg(level * summaryLevelMargin);
    // A heading is known by the type of its value, not by its content, so this test must come
    // before the value is turned into text. The caption goes into the page as markup; only the
    // value is escaped.
    if (value.metaType() == Vell_SettingHeading.metaType())
        return u"<br>"_s + opening + u"<u>"_s + caption + u"</u></p>"_s;
    const QString text = summaryValueText(value);
    if (caption.isEmpty())
        return opening + text + u"</p>"_s;
    return opening + caption + u":  <b>"_s + text + u"</b></p>"_s;
}

void Display_GeneralSettings(QTextBrowser *viewer, QStringList &lines)
{
    // The caller's list is emptied first, so repeated calls do not pile up pages. It is filled
    // even when `viewer` is null, and without application info the page has an empty body.
    lines.clear();
    lines << u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"_s
          << u"<style>p.MyStyle { margin-top: 0px; margin-bottom: 0px; }</style></head><body>"_s;
    if (const TVell_ApplInfo *info = Vell_ApplInfo) {
        summaryGeneral(lines, *info);
        summaryRequired(lines, info->Required);
        summaryLimits(lines, info->MaxRR);
        summaryDocuments(lines, *info);
        summaryDepartments(lines, *info);
    }
    lines << u"</body></html>"_s;
    if (viewer)
        viewer->setHtml(lines.join(u'\n'));
}
