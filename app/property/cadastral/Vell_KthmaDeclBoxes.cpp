/*
 * Describes the boxes of a declaration form as static tables and derives names from them. Pages
 * hold sections, sections hold boxes and a repeat count, and Vell_KthmaWalkBoxes turns these into
 * one place per box and line. Column and control names are both built by kthmaBoxName from such a
 * place, so they stay in step. Changing a box number, kind, letter or line count therefore changes
 * which database column and which control are meant. Two text helpers, for stored text and for
 * office names, work without the tables.
 */
#include "Vell_KthmaDeclBoxes.h"

#include <Oxal_LangLib.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

using K = TKthmaBoxKind;

// These go into the list member of the List boxes; boxes of every other kind carry 0 there.
constexpr int KthmaListPrefectures = Vell_KthmaPrefectureList;
constexpr int KthmaListMunicipalities = Vell_KthmaMunicipalityList;
constexpr int KthmaListUses = 103;
constexpr int KthmaListSecurities = 104;
constexpr int KthmaListPleadings = 105;
constexpr int KthmaListTitles = 108;
constexpr int KthmaListRegistries = 109;
constexpr int KthmaListCourts = 110;
constexpr int KthmaListCauses = 111;

// Each entry gives box number, length, kind, list and caption. Box 20 is Text although its caption
// is a tax number: the kind TaxNumber would add "_AFM" and so point to another column.
constexpr TKthmaFormBox KthmaLegalPerson[] = {
    {15, 80, K::Text, 0, u"Επωνυμία"},          {16, 80, K::Text, 0, u"Διακριτικός Τίτλος"},
    {17, 80, K::Text, 0, u"Νομική Μορφή"},      {18, 20, K::Text, 0, u"Ημερ. Σύστασης"},
    {19, 40, K::Text, 0, u"Έδρα"},              {20, 9, K::Text, 0, u"ΑΦΜ"},
};

// The second representative (45 to 58) is laid out as the first (31 to 44).
constexpr std::array<TKthmaFormBox, 14> kthmaRepresentative(int first, K numberKind)
{
    return {{{first, 40, K::Text, 0, u"Επώνυμο"},
             {first + 1, 30, K::Text, 0, u"Όνομα"},
             {first + 2, 40, K::Text, 0, u"Επώνυμο Πατρός"},
             {first + 3, 30, K::Text, 0, u"Όνομα Πατρός"},
             {first + 4, 40, K::Text, 0, u"Οδός"},
             {first + 5, 20, numberKind, 0, u"Αριθμός"},
             {first + 6, 20, K::Text, 0, u"ΤΚ"},
             {first + 7, 80, K::List, KthmaListMunicipalities, u"Δήμος/Κοινότητα"},
             {first + 8, 80, K::List, KthmaListPrefectures, u"Νομός"},
             {first + 9, 40, K::Country, 0, u"Χώρα"},
             {first + 10, 40, K::Text, 0, u"Τηλέφωνο"},
             {first + 11, 40, K::Text, 0, u"Κινητό"},
             {first + 12, 40, K::Text, 0, u"Φαξ"},
             {first + 13, 60, K::Text, 0, u"Email"}}};
}

// Box 36 keeps its letter case and box 50 is stored in upper case. Both arrays are named constants
// because the sections only keep a span over them, which would dangle over a temporary.
constexpr auto KthmaRepresentative1 = kthmaRepresentative(31, K::AsTyped);
constexpr auto KthmaRepresentative2 = kthmaRepresentative(45, K::Text);

// Boxes 66, 67 and 68 are not in the tables, so a walk does not visit them; code that needs them
// has to name their controls itself, as the copy window does.
constexpr TKthmaFormBox KthmaAddress[] = {
    {62, 40, K::Text, 0, u"Οδός"},
    {63, 20, K::Text, 0, u"Αριθμός"},
    {64, 20, K::Text, 0, u"ΤΚ"},
    {65, 60, K::Text, 0, u"Περιοχή/Θέση"},
};
constexpr TKthmaFormBox KthmaPlot[] = {{69, 80, K::List, KthmaListUses, u"Χρήση"}};
// The section repeats three times, so these four entries stand for twelve columns, from KDE_B_70_1
// to KDE_B_73_3.
constexpr TKthmaFormBox KthmaBuildings[] = {
    {70, 20, K::Text, 0, u"Αριθμός Ορόφων"},
    {71, 20, K::Text, 0, u"Συνολ. Εμβαδόν"},
    {72, 20, K::Text, 0, u"Έτος Κατασκευής"},
    {73, 80, K::List, KthmaListUses, u"Χρήση"},
};
constexpr TKthmaFormBox KthmaHorizontal[] = {
    {74, 20, K::Text, 0, u"Αρ. Κτιρίου"},       {75, 20, K::Text, 0, u"Αρ. Οριζ. Ιδιοκτησίας"},
    {76, 20, K::Text, 0, u"Όροφος"},            {77, 20, K::Text, 0, u"Εμβαδόν"},
    {78, 20, K::Text, 0, u"Ποσοστό Οικοπέδου"}, {79, 20, K::Text, 0, u"Έτος Κατασκευής"},
    {80, 80, K::List, KthmaListUses, u"Χρήση"},
};
constexpr TKthmaFormBox KthmaVertical[] = {
    {81, 20, K::Text, 0, u"Αρ. Κάθετης Ιδιοκτησίας"}, {82, 20, K::Text, 0, u"Συνολ. Εμβαδόν"},
    {83, 20, K::Text, 0, u"Αριθμός Ορόφων"},          {84, 20, K::Text, 0, u"Ποσοστό Οικοπέδου"},
    {85, 20, K::Text, 0, u"Έτος Κατασκευής"},         {86, 80, K::List, KthmaListUses, u"Χρήση"},
};
constexpr TKthmaFormBox KthmaHorizontalOnVertical[] = {
    {87, 20, K::Text, 0, u"Αρ. Κάθετης Ιδιοκτ."},   {88, 20, K::Text, 0, u"Αρ. Οριζ. Ιδιοκτ."},
    {89, 20, K::Text, 0, u"Όροφος"},                {90, 20, K::Text, 0, u"Εμβαδόν"},
    {91, 20, K::Text, 0, u"Ποσοστό Οριζ. Ιδιοκτ."}, {92, 20, K::Text, 0, u"Ποσοστό Οικοπέδου"},
    {93, 20, K::Text, 0, u"Ποσοστό Κάθετης Ιδιοκτ."}, {94, 20, K::Text, 0, u"Έτος Κατασκευής"},
    {95, 80, K::List, KthmaListUses, u"Χρήση"},
};
// Laid out twice, giving B_96_1 to B_99_1 and then B_96_2 to B_99_2.
constexpr TKthmaFormBox KthmaAuxiliary[] = {
    {96, 20, K::Text, 0, u"Όροφος"},
    {97, 20, K::Text, 0, u"Αρ. Χώρου"},
    {98, 20, K::Text, 0, u"Εμβαδόν"},
    {99, 80, K::List, KthmaListUses, u"Χρήση"},
};

// Boxes 122 and 123 appear twice with the same number; the kind alone separates the name (C_122)
// from its tax number (C_122_AFM). Date boxes have length 0, as no text length applies to them.
constexpr TKthmaFormBox KthmaMortgages[] = {
    {118, 80, K::List, KthmaListSecurities, u"Είδος"}, {119, 20, K::Text, 0, u"Ποσό/Νόμισμα"},
    {120, 20, K::Text, 0, u"Ασφαλιζ. Απαιτήσεις"}, {121, 0, K::Date, 0, u"Λήξη Απαίτησης"},
    {122, 80, K::Text, 0, u"Οφειλέτης (Φυσ. Πρόσωπο)"}, {122, 9, K::TaxNumber, 0, u"ΑΦΜ"},
    {123, 80, K::Text, 0, u"Οφειλέτης (Νομ. Πρόσωπο)"}, {123, 9, K::TaxNumber, 0, u"ΑΦΜ"},
};
constexpr TKthmaFormBox KthmaLawsuits[] = {
    {128, 80, K::List, KthmaListPleadings, u"Είδος Δικογράφου"},
    {129, 80, K::List, KthmaListCourts, u"Δικαστήριο"},
    {130, 20, K::Text, 0, u"Αρ. Κατάθεσης"},
    {131, 0, K::Date, 0, u"Ημερ. Κατάθεσης"},
};
// Boxes 135 and 136 are name and tax number pairs under one number, so a box number by itself does
// not identify an entry.
constexpr TKthmaFormBox KthmaLeases[] = {
    {132, 80, K::Text, 0, u"Είδος"},          {133, 0, K::Date, 0, u"Έναρξη"},
    {134, 0, K::Date, 0, u"Λήξη"},            {135, 80, K::Text, 0, u"Εκμισθωτής (Φυσ. Πρόσωπο)"},
    {135, 9, K::TaxNumber, 0, u"ΑΦΜ"},        {136, 80, K::Text, 0, u"Εκμισθωτής (Νομ. Πρόσωπο)"},
    {136, 9, K::TaxNumber, 0, u"ΑΦΜ"},        {137, 40, K::Text, 0, u"Πρωτόκολλο"},
    {138, 20, K::Text, 0, u"Αριθμός"},        {139, 0, K::Date, 0, u"Ημερ. Δημοσίευσης"},
};
constexpr TKthmaFormBox KthmaCoefficient[] = {{144, 20, K::Text, 0, u"Μεταφερόμενη Επιφάνεια (τ.μ.)"}};
constexpr TKthmaFormBox KthmaOtherRights[] = {
    {145, 80, K::Text, 0, u"Είδος"},        {146, 20, K::Text, 0, u"Ποσοστό/Κλάσμα"},
    {147, 20, K::Text, 0, u"Ποσό/Νόμισμα"}, {148, 80, K::Text, 0, u"Κύριος (Φυσ. Πρόσωπο)"},
    {148, 9, K::TaxNumber, 0, u"ΑΦΜ"},      {149, 80, K::Text, 0, u"Κύριος (Νομ. Πρόσωπο)"},
    {149, 9, K::TaxNumber, 0, u"ΑΦΜ"},
};
// With the three lines of its section this gives C_150_1 to C_160_3. The copy window has its own
// loop of three lines for 150 to 159, so a different line count has to be changed there too. The
// share in 160 keeps the letter case as typed.
constexpr TKthmaFormBox KthmaTitleBoxes[] = {
    {150, 80, K::List, KthmaListTitles, u"Είδος Τίτλου"}, {151, 20, K::Text, 0, u"Αρ. Τίτλου"},
    {152, 0, K::Date, 0, u"Ημερ. Τίτλου"},            {153, 80, K::List, KthmaListCourts, u"Εκδίδουσα Αρχή"},
    {154, 20, K::Text, 0, u"Αρ. ΦΕΚ"},                {155, 80, K::List, KthmaListRegistries, u"Υποθηκοφυλακείο"},
    {156, 20, K::Text, 0, u"Τόμος"},                  {157, 20, K::Text, 0, u"Αριθμός"},
    {158, 0, K::Date, 0, u"Ημερομηνία"},              {159, 80, K::List, KthmaListCauses, u"Αιτία Κτήσης"},
    {160, 20, K::AsTyped, 0, u"Ποσοστό Δικαιώματος"},
};
// A single box repeated six times, from C_161_1 to C_161_6.
constexpr TKthmaFormBox KthmaDocuments[] = {{161, 80, K::Text, 0, u"Έγγραφο Τεκμηρίωσης"}};

constexpr TKthmaFormBox KthmaCoOwners[] = {
    {163, 20, K::Text, 0, u"Α/Α"},
    {164, 60, K::Text, 0, u"Επώνυμο"},
    {165, 40, K::Text, 0, u"Όνομα"},
    {166, 40, K::Text, 0, u"Όνομα Πατρός"},
};
constexpr TKthmaFormBox KthmaNeighbours[] = {
    {168, 20, K::Text, 0, u"Αρ. στο Σκαρίφημα"},
    {169, 60, K::Text, 0, u"Επώνυμο"},
    {170, 40, K::Text, 0, u"Όνομα"},
};

// The order of the sections here is the order in which a walk visits them.
const TKthmaSection KthmaPageA[] = {
    {u"A_1_2_GB", u"A-1.2 ΣΤΟΙΧΕΙΑ ΝΟΜΙΚΟΥ ΠΡΟΣΩΠΟΥ", u'A', 1, KthmaLegalPerson},
    {u"A_3_1_GB", u"A-3.1 ΣΤΟΙΧΕΙΑ ΠΛΗΡΕΞΟΥΣΙΟΥ - ΝΟΜ. ΑΝΤ/ΠΟΥ - ΕΚΠΡΟΣΩΠΟΥ - ΑΝΤΙΚΛΗΤΟΥ", u'A', 1,
     KthmaRepresentative1},
    {u"A_3_2_GB", u"A-3.2 ΣΤΟΙΧΕΙΑ ΠΛΗΡΕΞΟΥΣΙΟΥ - ΝΟΜ. ΑΝΤ/ΠΟΥ - ΕΚΠΡΟΣΩΠΟΥ - ΑΝΤΙΚΛΗΤΟΥ", u'A', 1,
     KthmaRepresentative2},
};
const TKthmaSection KthmaPageB[] = {
    {u"B_1_GB", u"B-1 ΔΙΕΥΘΥΝΣΗ/ΘΕΣΗ ΑΚΙΝΗΤΟΥ", u'B', 1, KthmaAddress},
    {u"B_2_GB", u"B-2 ΓΕΩΤΕΜΑΧΙΟ", u'B', 1, KthmaPlot},
    {u"B_3_GB", u"B-3 ΚΤΙΡΙΑ ΧΩΡΙΣ ΟΡΙΖΟΝΤΙΑ Ή ΚΑΘΕΤΗ ΙΔΙΟΚΤΗΣΙΑ", u'B', 3, KthmaBuildings},
    {u"B_4_GB", u"B-4 ΟΡΙΖΟΝΤΙΑ ΙΔΙΟΚΤΗΣΙΑ", u'B', 1, KthmaHorizontal},
    {u"B_5_GB", u"B-5 ΑΠΛΗ ΚΑΘΕΤΗ ΙΔΙΟΚΤΗΣΙΑ", u'B', 1, KthmaVertical},
    {u"B_6_GB", u"B-6 ΟΡΙΖΟΝΤΙΑ ΙΔΙΟΚΤΗΣΙΑ ΣΕ ΚΑΘΕΤΗ ΙΔΙΟΚΤΗΣΙΑ", u'B', 1, KthmaHorizontalOnVertical},
    {u"B_7_GB", u"Β-7 ΒΟΗΘΗΤΙΚΟΙ ΧΩΡΟΙ", u'B', 2, KthmaAuxiliary},
};
// The letter is the Latin C although the captions show Γ, because it becomes part of the column
// and control names.
const TKthmaSection KthmaPageC[] = {
    {u"C_1_3_GB", u"Γ-1.3 ΥΠΟΘΗΚΕΣ ΚΑΙ ΠΡΟΣΗΜΕΙΩΣΕΙΣ", u'C', 1, KthmaMortgages},
    {u"C_1_5_GB", u"Γ-1.5 ΕΓΓΕΓΡΑΜΜΕΝΕΣ ΑΓΩΓΕΣ ΚΑΙ ΑΝΑΚΟΠΕΣ", u'C', 1, KthmaLawsuits},
    {u"C_1_6_GB", u"Γ-1.6 ΕΓΓΕΓΡΑΜΜΕΝΕΣ ΜΙΣΘΩΣΕΙΣ", u'C', 1, KthmaLeases},
    {u"C_1_8_GB", u"Γ-1.8 ΜΕΤΑΦΟΡΑ ΣΥΝΤΕΛΕΣΤΗ ΔΟΜΗΣΗΣ", u'C', 1, KthmaCoefficient},
    {u"C_1_9_GB", u"Γ-1.9 ΛΟΙΠΑ ΕΓΓΡΑΠΤΕΑ ΔΙΚΑΙΩΜΑΤΑ Ή ΔΙΟΙΚΗΤΙΚΕΣ ΠΡΑΞΕΙΣ", u'C', 1, KthmaOtherRights},
    {u"C_2_GB", u"Γ-2 ΤΙΤΛΟΣ ΚΤΗΣΗΣ", u'C', 3, KthmaTitleBoxes},
    {u"C_2_DOCS_GB", u"Γ-2 ΕΓΓΡΑΦΑ ΤΕΚΜΗΡΙΩΣΗΣ", u'C', 6, KthmaDocuments},
};
// Both sections have four lines and belong to the second row, so the first co-owner's surname is
// KDE2_D_164_1.
const TKthmaSection KthmaPageD[] = {
    {u"D_1_GB", u"Δ-1 ΣΥΝΙΔΙΟΚΤΗΤΕΣ ΚΑΙ ΛΟΙΠΟΙ ΔΙΚΑΙΟΥΧΟΙ", u'D', 4, KthmaCoOwners},
    {u"D_NEIGHBOURS_GB", u"ΣΤΟΙΧΕΙΑ ΙΔΙΟKΤΗΤΩΝ ΓΕΙΤΟΝΙΚΩΝ ΑΚΙΝΗΤΩΝ", u'D', 4, KthmaNeighbours},
};

QString kthmaBoxName(const TKthmaBoxPlace &place)
{
    QString name = u"%1_%2"_s.arg(QChar(place.section.letter)).arg(place.box.box);
    if (place.box.kind == K::TaxNumber)
        name += u"_AFM"_s;
    if (place.line > 0)
        name += u"_%1"_s.arg(place.line);
    return name;
}

} // namespace

// A page outside 1 to 4 gives an empty span, so a loop over it does nothing. The tables are
// static, so the span stays valid after the call.
std::span<const TKthmaSection> Vell_KthmaSections(int page)
{
    switch (page) {
    case 1:
        return KthmaPageA;
    case 2:
        return KthmaPageB;
    case 3:
        return KthmaPageC;
    case 4:
        return KthmaPageD;
    default:
        return {};
    }
}

void Vell_KthmaWalkBoxes(const std::function<void(const TKthmaBoxPlace &)> &visit)
{
    for (int page = 1; page <= 4; ++page)
        for (const TKthmaSection &section : Vell_KthmaSections(page))
            for (int line = section.lines > 1 ? 1 : 0; line <= (section.lines > 1 ? section.lines : 0); ++line)
                for (const TKthmaFormBox &box : section.boxes)
                    visit({section, box, line});
}

bool Vell_KthmaInSecondRow(const TKthmaSection &section)
{
    // The letter alone decides the table, so a section with any other letter counts as part of the
    // first row.
    return section.letter == u'C' || section.letter == u'D';
}

QString Vell_KthmaBoxColumn(const TKthmaBoxPlace &place)
{
    return (Vell_KthmaInSecondRow(place.section) ? u"KDE2_"_s : u"KDE_"_s) + kthmaBoxName(place);
}

QString Vell_KthmaBoxControl(const TKthmaBoxPlace &place)
{
    // The control name has no table prefix, since the page letter already keeps the names of the
    // two rows apart.
    return kthmaBoxName(place) + u"_ED"_s;
}

QString Vell_KthmaStoredText(TKthmaBoxKind kind, const QString &typed)
{
    // Blanks at both ends go for every kind; the upper case is left out for AsTyped alone. A blank
    // entry becomes an empty text.
    const QString trimmed = typed.trimmed();
    return kind == K::AsTyped ? trimmed : Uni_UpperCase(trimmed);
}

// Sorts the characters by parenthesis depth and drops the parentheses: "Name (123)" gives "Name"
// and "123", and nested "A (B (C) D)" gives "A" and "B C D". Text without parentheses leaves the
// code empty, and several groups are joined in the one code.
std::pair<QString, QString> Vell_KthmaSplitOffice(const QString &officeText)
{
    QString name;
    QString code;
    int depth = 0;
    for (const QChar c : officeText) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = qMax(0, depth - 1);
        else
            (depth > 0 ? code : name).append(c);
    }
    return {name.trimmed(), code.trimmed()};
}
