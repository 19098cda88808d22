/*
 * Puts Greek texts in place of the English ones that Qt's own buttons, edit menus and dialogs
 * show. Oxal_InstallQtTexts, called with 1, hangs a translator on the application; Qt then asks
 * its translate for texts, and that searches a fixed table for the exact context and source. A
 * miss gives a null string, and Qt goes on to other translators and at last to the source text
 * itself. No variable records whether the translator is installed: it is found again by object
 * name among the application's children, so the application must exist before the call.
 */
#include "Oxal_QtTexts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// One row of the table. It holds only pointers to string literals, so the table is built at
// compile time and nothing in it is ever freed. The first two fields together are the key and must
// be spelled as Qt spells them; a row whose key Qt does not use simply never matches, and that
// text keeps its source wording.
struct TQtText {
    // Separates equal source texts: "Delete" has one row for QLineEdit and another for
    // QWidgetTextControl, and neither serves the other.
    const char *context;
    // Ampersands, dots and case are part of the key: "Open" and "&Open" under QFileDialog are two
    // rows, and so are "Page setup" and "Page Setup" under QPrintPreviewDialog.
    const char *source;
    // UTF-16 ending in a zero, because translate hands it on without a length. The ampersand marks
    // the shortcut letter and may stand elsewhere than in the source, so that the shortcuts of one
    // menu differ: the marked rows of QLineEdit use Α, ν, κ, γ and Ε.
    const char16_t *greek;
};

// By the context and source text that Qt's classes translate them with.
constexpr TQtText qtGreekTexts[] = {
    {"QPlatformTheme", "OK", u"Εντάξει"},
    {"QPlatformTheme", "Save", u"Αποθήκευση"},
    {"QPlatformTheme", "Save All", u"Αποθήκευση όλων"},
    {"QPlatformTheme", "Open", u"Άνοιγμα"},
    {"QPlatformTheme", "&Yes", u"&Ναι"},
    {"QPlatformTheme", "Yes to &All", u"Ναι σε &όλα"},
    {"QPlatformTheme", "&No", u"Ό&χι"},
    {"QPlatformTheme", "N&o to All", u"Όχι σε ό&λα"},
    {"QPlatformTheme", "Abort", u"Διακοπή"},
    {"QPlatformTheme", "Retry", u"Επανάληψη"},
    {"QPlatformTheme", "Ignore", u"Παράβλεψη"},
    {"QPlatformTheme", "Close", u"Κλείσιμο"},
    {"QPlatformTheme", "Cancel", u"Άκυρο"},
    {"QPlatformTheme", "Discard", u"Απόρριψη"},
    {"QPlatformTheme", "Help", u"Βοήθεια"},
    {"QPlatformTheme", "Apply", u"Εφαρμογή"},
    {"QPlatformTheme", "Reset", u"Επαναφορά"},
    {"QPlatformTheme", "Restore Defaults", u"Επαναφορά προεπιλογών"},
    // The GNOME-like platform themes (GTK's among them) name these buttons
    // with texts of their own.
    {"QGnomeTheme", "&OK", u"&Εντάξει"},
    {"QGnomeTheme", "&Save", u"&Αποθήκευση"},
    {"QGnomeTheme", "&Cancel", u"Ά&κυρο"},
    {"QGnomeTheme", "&Close", u"&Κλείσιμο"},
    {"QGnomeTheme", "Close without Saving", u"Κλείσιμο χωρίς αποθήκευση"},
    {"QMessageBox", "Show Details...", u"Εμφάνιση λεπτομερειών..."},
    {"QMessageBox", "Hide Details...", u"Απόκρυψη λεπτομερειών..."},
    {"QLineEdit", "&Undo", u"&Αναίρεση"},
    {"QLineEdit", "&Redo", u"Ακύρωση α&ναίρεσης"},
    {"QLineEdit", "Cu&t", u"Απο&κοπή"},
    {"QLineEdit", "&Copy", u"Αντι&γραφή"},
    {"QLineEdit", "&Paste", u"&Επικόλληση"},
    {"QLineEdit", "Delete", u"Διαγραφή"},
    {"QLineEdit", "Select All", u"Επιλογή όλων"},
    {"QWidgetTextControl", "&Undo", u"&Αναίρεση"},
    {"QWidgetTextControl", "&Redo", u"Ακύρωση α&ναίρεσης"},
    {"QWidgetTextControl", "Cu&t", u"Απο&κοπή"},
    {"QWidgetTextControl", "&Copy", u"Αντι&γραφή"},
    {"QWidgetTextControl", "Copy &Link Location", u"Αντιγραφή θέσης &συνδέσμου"},
    {"QWidgetTextControl", "&Paste", u"&Επικόλληση"},
    {"QWidgetTextControl", "Delete", u"Διαγραφή"},
    {"QWidgetTextControl", "Select All", u"Επιλογή όλων"},
    {"QAbstractSpinBox", "&Select All", u"&Επιλογή όλων"},
    {"QAbstractSpinBox", "&Step up", u"&Αύξηση"},
    {"QAbstractSpinBox", "Step &down", u"&Μείωση"},
    // The print dialog and its pages.
    {"QPrintDialog", "Print", u"Εκτύπωση"},
    {"QPrintDialog", "&Print", u"&Εκτύπωση"},
    {"QPrintDialog", "&Options >>", u"&Επιλογές >>"},
    {"QPrintDialog", "&Options <<", u"&Επιλογές <<"},
    {"QPrintDialog", "Print to File (PDF)", u"Εκτύπωση σε αρχείο (PDF)"},
    {"QPrintDialog", "All Pages", u"Όλες οι σελίδες"},
    {"QPrintDialog", "Odd Pages", u"Μονές σελίδες"},
    {"QPrintDialog", "Even Pages", u"Ζυγές σελίδες"},
    {"QPrintDialog", "Left to Right, Top to Bottom", u"Από αριστερά προς τα δεξιά, από πάνω προς τα κάτω"},
    {"QPrintDialog", "Left to Right, Bottom to Top", u"Από αριστερά προς τα δεξιά, από κάτω προς τα πάνω"},
    {"QPrintDialog", "Right to Left, Bottom to Top", u"Από δεξιά προς τα αριστερά, από κάτω προς τα πάνω"},
    {"QPrintDialog", "Right to Left, Top to Bottom", u"Από δεξιά προς τα αριστερά, από πάνω προς τα κάτω"},
    {"QPrintDialog", "Bottom to Top, Left to Right", u"Από κάτω προς τα πάνω, από αριστερά προς τα δεξιά"},
    {"QPrintDialog", "Bottom to Top, Right to Left", u"Από κάτω προς τα πάνω, από δεξιά προς τα αριστερά"},
    {"QPrintDialog", "Top to Bottom, Left to Right", u"Από πάνω προς τα κάτω, από αριστερά προς τα δεξιά"},
    {"QPrintDialog", "Top to Bottom, Right to Left", u"Από πάνω προς τα κάτω, από δεξιά προς τα αριστερά"},
    {"QPrintWidget", "Printer", u"Εκτυπωτής"},
    {"QPrintWidget", "&Name:", u"Ό&νομα:"},
    {"QPrintWidget", "P&roperties", u"Ι&διότητες"},
    {"QPrintWidget", "Location:", u"Θέση:"},
    {"QPrintWidget", "Preview", u"Προεπισκόπηση"},
    {"QPrintWidget", "Type:", u"Τύπος:"},
    {"QPrintWidget", "Output &file:", u"Αρχείο ε&ξόδου:"},
    {"QPrintSettingsOutput", "Print range", u"Εύρος εκτύπωσης"},
    {"QPrintSettingsOutput", "Print all", u"Εκτύπωση όλων"},
    {"QPrintSettingsOutput", "Pages from", u"Σελίδες από"},
    {"QPrintSettingsOutput", "to", u"έως"},
    {"QPrintSettingsOutput", "Pages", u"Σελίδες"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     u"Δώστε σελίδες ή περιοχές σελίδων χωρισμένες με κόμματα. Μια περιοχή είναι δύο αριθμοί χωρισμένοι με παύλα. "
     u"Π.χ. το 3,5-7,9 τυπώνει τις σελίδες 3, 5, 6, 7 και 9."},
    {"QPrintSettingsOutput", "Current Page", u"Τρέχουσα σελίδα"},
    {"QPrintSettingsOutput", "Selection", u"Επιλογή"},
    {"QPrintSettingsOutput", "Page Set:", u"Σελίδες:"},
    {"QPrintSettingsOutput", "Output Settings", u"Ρυθμίσεις εξόδου"},
    {"QPrintSettingsOutput", "Copies:", u"Αντίτυπα:"},
    {"QPrintSettingsOutput", "Collate", u"Συρραφή"},
    {"QPrintSettingsOutput", "Reverse", u"Αντίστροφη σειρά"},
    {"QPrintSettingsOutput", "Copies", u"Αντίτυπα"},
    {"QPrintSettingsOutput", "Color Mode", u"Χρώμα"},
    {"QPrintSettingsOutput", "Color", u"Έγχρωμη"},
    {"QPrintSettingsOutput", "Grayscale", u"Αποχρώσεις του γκρι"},
    {"QPrintSettingsOutput", "Double Sided Printing", u"Εκτύπωση διπλής όψης"},
    {"QPrintSettingsOutput", "Off", u"Όχι"},
    {"QPrintSettingsOutput", "Long side binding", u"Βιβλιοδεσία στη μεγάλη πλευρά"},
    {"QPrintSettingsOutput", "Short side binding", u"Βιβλιοδεσία στη μικρή πλευρά"},
    {"QPrintSettingsOutput", "Options", u"Επιλογές"},
    // The print preview.
    {"QPrintPreviewDialog", "Print Preview", u"Προεπισκόπηση εκτύπωσης"},
    {"QPrintPreviewDialog", "Next page", u"Επόμενη σελίδα"},
    {"QPrintPreviewDialog", "Previous page", u"Προηγούμενη σελίδα"},
    {"QPrintPreviewDialog", "First page", u"Πρώτη σελίδα"},
    {"QPrintPreviewDialog", "Last page", u"Τελευταία σελίδα"},
    {"QPrintPreviewDialog", "Fit width", u"Προσαρμογή στο πλάτος"},
    {"QPrintPreviewDialog", "Fit page", u"Προσαρμογή στη σελίδα"},
    {"QPrintPreviewDialog", "Zoom in", u"Μεγέθυνση"},
    {"QPrintPreviewDialog", "Zoom out", u"Σμίκρυνση"},
    {"QPrintPreviewDialog", "Portrait", u"Κατακόρυφα"},
    {"QPrintPreviewDialog", "Landscape", u"Οριζόντια"},
    {"QPrintPreviewDialog", "Show single page", u"Μία σελίδα"},
    {"QPrintPreviewDialog", "Show facing pages", u"Αντικριστές σελίδες"},
    {"QPrintPreviewDialog", "Show overview of all pages", u"Όλες οι σελίδες"},
    {"QPrintPreviewDialog", "Print", u"Εκτύπωση"},
    {"QPrintPreviewDialog", "Page setup", u"Διαμόρφωση σελίδας"},
    {"QPrintPreviewDialog", "Page Setup", u"Διαμόρφωση σελίδας"},
    // The page set-up.
    {"QPageSetupWidget", "Paper", u"Χαρτί"},
    {"QPageSetupWidget", "Page size:", u"Μέγεθος σελίδας:"},
    {"QPageSetupWidget", "Width:", u"Πλάτος:"},
    {"QPageSetupWidget", "Height:", u"Ύψος:"},
    {"QPageSetupWidget", "Paper source:", u"Τροφοδοσία χαρτιού:"},
    {"QPageSetupWidget", "Orientation", u"Προσανατολισμός"},
    {"QPageSetupWidget", "Portrait", u"Κατακόρυφα"},
    {"QPageSetupWidget", "Landscape", u"Οριζόντια"},
    {"QPageSetupWidget", "Reverse landscape", u"Αντεστραμμένα οριζόντια"},
    {"QPageSetupWidget", "Reverse portrait", u"Αντεστραμμένα κατακόρυφα"},
    {"QPageSetupWidget", "Margins", u"Περιθώρια"},
    {"QPageSetupWidget", "top margin", u"επάνω περιθώριο"},
    {"QPageSetupWidget", "left margin", u"αριστερό περιθώριο"},
    {"QPageSetupWidget", "right margin", u"δεξί περιθώριο"},
    {"QPageSetupWidget", "bottom margin", u"κάτω περιθώριο"},
    {"QPageSetupWidget", "Page Layout", u"Διάταξη σελίδων"},
    {"QPageSetupWidget", "Page order:", u"Σειρά σελίδων:"},
    {"QPageSetupWidget", "Pages per sheet:", u"Σελίδες ανά φύλλο:"},
    {"QPageSetupWidget", "Millimeters (mm)", u"Χιλιοστά (mm)"},
    {"QPageSetupWidget", "Inches (in)", u"Ίντσες (in)"},
    {"QPageSetupWidget", "Points (pt)", u"Στιγμές (pt)"},
    {"QPageSetupWidget", "Custom", u"Προσαρμοσμένο"},
    // The colour dialog.
    {"QColorDialog", "Select Color", u"Επιλογή χρώματος"},
    {"QColorDialog", "Hu&e:", u"Α&πόχρωση:"},
    {"QColorDialog", "&Sat:", u"&Κορεσμός:"},
    {"QColorDialog", "&Val:", u"&Φωτεινότητα:"},
    {"QColorDialog", "&Red:", u"Κ&όκκινο:"},
    {"QColorDialog", "&Green:", u"Π&ράσινο:"},
    {"QColorDialog", "Bl&ue:", u"Μ&πλε:"},
    {"QColorDialog", "A&lpha channel:", u"Δια&φάνεια:"},
    {"QColorDialog", "&HTML:", u"&HTML:"},
    {"QColorDialog", "&Basic colors", u"&Βασικά χρώματα"},
    {"QColorDialog", "&Custom colors", u"&Δικά σας χρώματα"},
    {"QColorDialog", "&Add to Custom Colors", u"&Προσθήκη στα δικά σας χρώματα"},
    {"QColorDialog", "&Pick Screen Color", u"Επιλογή χρώματος από την &οθόνη"},
    // The font dialog.
    {"QFontDialog", "Select Font", u"Επιλογή γραμματοσειράς"},
    {"QFontDialog", "&Font", u"&Γραμματοσειρά"},
    {"QFontDialog", "Font st&yle", u"&Στυλ"},
    {"QFontDialog", "&Size", u"&Μέγεθος"},
    {"QFontDialog", "Effects", u"Εφέ"},
    {"QFontDialog", "Stri&keout", u"Δια&γράμμιση"},
    {"QFontDialog", "&Underline", u"&Υπογράμμιση"},
    {"QFontDialog", "Sample", u"Δείγμα"},
    {"QFontDialog", "Wr&iting System", u"Σύστημα &γραφής"},
    {"QFontDatabase", "Any", u"Οποιοδήποτε"},
    {"QFontDatabase", "Latin", u"Λατινικό"},
    {"QFontDatabase", "Greek", u"Ελληνικό"},
    {"QFontDatabase", "Normal", u"Κανονικά"},
    {"QFontDatabase", "Bold", u"Έντονα"},
    {"QFontDatabase", "Italic", u"Πλάγια"},
    {"QFontDatabase", "Oblique", u"Κεκλιμένα"},
    // Qt's own file dialog, where the workstation's is not there.
    {"QFileDialog", "Open", u"Άνοιγμα"},
    {"QFileDialog", "&Open", u"Ά&νοιγμα"},
    {"QFileDialog", "Save As", u"Αποθήκευση ως"},
    {"QFileDialog", "&Save", u"Απο&θήκευση"},
    {"QFileDialog", "&Choose", u"&Επιλογή"},
    {"QFileDialog", "Look in:", u"Αναζήτηση σε:"},
    {"QFileDialog", "Back", u"Πίσω"},
    {"QFileDialog", "Go back", u"Μετάβαση πίσω"},
    {"QFileDialog", "Forward", u"Εμπρός"},
    {"QFileDialog", "Go forward", u"Μετάβαση εμπρός"},
    {"QFileDialog", "Parent Directory", u"Γονικός φάκελος"},
    {"QFileDialog", "Go to the parent directory", u"Μετάβαση στον γονικό φάκελο"},
    {"QFileDialog", "Create New Folder", u"Δημιουργία νέου φακέλου"},
    {"QFileDialog", "Create a New Folder", u"Δημιουργία νέου φακέλου"},
    {"QFileDialog", "List View", u"Λίστα"},
    {"QFileDialog", "Change to list view mode", u"Προβολή ως λίστα"},
    {"QFileDialog", "Detail View", u"Λεπτομέρειες"},
    {"QFileDialog", "Change to detail view mode", u"Προβολή με λεπτομέρειες"},
    {"QFileDialog", "Sidebar", u"Πλευρική στήλη"},
    {"QFileDialog", "List of places and bookmarks", u"Θέσεις και σελιδοδείκτες"},
    {"QFileDialog", "Files", u"Αρχεία"},
    {"QFileDialog", "Files of type:", u"Αρχεία τύπου:"},
    {"QFileDialog", "File &name:", u"Ό&νομα αρχείου:"},
    {"QFileDialog", "All Files (*)", u"Όλα τα αρχεία (*)"},
    {"QFileDialog", "&Rename", u"&Μετονομασία"},
    {"QFileDialog", "&Delete", u"&Διαγραφή"},
    {"QFileDialog", "Show &hidden files", u"Εμφάνιση &κρυφών αρχείων"},
    {"QFileDialog", "&New Folder", u"&Νέος φάκελος"},
    {"QFileDialog", "New Folder", u"Νέος φάκελος"},
    {"QFileSystemModel", "Computer", u"Υπολογιστής"},
    {"QFileSystemModel", "Name", u"Όνομα"},
    {"QFileSystemModel", "Size", u"Μέγεθος"},
    {"QFileSystemModel", "Type", u"Τύπος"},
    {"QFileSystemModel", "Date Modified", u"Ημερομηνία τροποποίησης"},
    {"QAbstractFileIconProvider", "Drive", u"Δίσκος"},
    {"QAbstractFileIconProvider", "Folder", u"Φάκελος"},
};

// Answers from the table instead of a loaded translation file. It has no Q_OBJECT and so no
// meta-object of its own, which is why the installer looks for a plain QTranslator with a certain
// name and not for this class.
class TOxalQtGreekTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // The base class calls itself empty while no translation file is loaded, and installTranslator
    // sends no LanguageChange event for an empty translator. Answering false lets windows that are
    // already open hear of the change.
    bool isEmpty() const override { return false; }

    // The disambiguation text and the number are ignored, so a source that Qt tells apart by
    // either gets one Greek wording. Qt also comes here for the program's own tr texts, unless a
    // translator installed later has answered, so this should stay quick and must not call tr
    // itself, which would lead back here.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Without both parts of the key no row can match, so the search is skipped.
        if (!context || !sourceText)
            return {};
        // The first row with both parts equal wins; a second row with the same key would never be
        // reached. The context is compared first, so a row of another context costs one
        // comparison, while a miss walks the whole table. "Back" under QFileDialog gives "Πίσω";
        // "Back" under QLineEdit passes every row and falls out of the loop.
        for (const TQtText &text : qtGreekTexts)
            if (qstrcmp(text.context, context) == 0 && qstrcmp(text.source, sourceText) == 0)
                return QString::fromUtf16(text.greek);
        // Must be a null string, not the source text or an empty literal: Qt takes any answer that
        // is not null as the translation and stops asking the other translators.
        return {};
    }
};

// The only mark by which a later call knows the translator again. Setting the name and searching
// for it both use this constant; if the two differed, each call with 1 would install one more
// translator and no call would remove any.
constexpr const char *qtGreekName = "OxalQtGreekTexts";

} // namespace

// May be called again whenever the language changes. With 1, 1, 2 in turn, the first call
// installs, the second finds the translator and does nothing, and the third removes and deletes
// it; another 2 finds none and does nothing. Every number other than 1, 0 and negatives included,
// takes the Greek texts away.
void Oxal_InstallQtTexts(int language)
{
    QCoreApplication *application = QCoreApplication::instance();
    // The request is not remembered: an application created afterwards needs a call of its own.
    if (!application)
        return;
    // The application owns the translation, so it lives as long as the texts it gives.
    auto *installed = application->findChild<QTranslator *>(QLatin1String(qtGreekName), Qt::FindDirectChildrenOnly);
    // Both branches act only on a change of state, so at most one such translator is installed by
    // this function at a time. The search covers the application's direct children, so one of the
    // same name under another object is left alone.
    if (language == 1 && !installed) {
        auto *translator = new TOxalQtGreekTranslator(application);
        // Named before it is installed, because installing sends LanguageChange at once: a handler
        // that calls this function again with 1 then finds the translator and adds no second one.
        translator->setObjectName(QLatin1String(qtGreekName));
        // Qt asks the translator installed last first, so these rows win over those of one
        // installed earlier and give way to one installed later.
        QCoreApplication::installTranslator(translator);
    } else if (language != 1 && installed) {
        // Taken out of Qt's list while the object still exists. This also sends LanguageChange,
        // and the texts looked up in answer to it no longer come from the table.
        QCoreApplication::removeTranslator(installed);
        // Deleted at once and not by deleteLater: until the event loop ran, the old object would
        // still be a child of the application, and a call with 1 in between would find it and
        // install nothing.
        delete installed;
    }
}
