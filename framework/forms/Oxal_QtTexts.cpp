#include "Oxal_QtTexts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

struct TQtText {
    const char *context;
    const char *source;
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
};

class TOxalQtGreekTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (!context || !sourceText)
            return {};
        for (const TQtText &text : qtGreekTexts)
            if (qstrcmp(text.context, context) == 0 && qstrcmp(text.source, sourceText) == 0)
                return QString::fromUtf16(text.greek);
        return {};
    }
};

constexpr const char *qtGreekName = "OxalQtGreekTexts";

} // namespace

void Oxal_InstallQtTexts(int language)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // The application owns the translation, so it lives as long as the texts it gives.
    auto *installed = application->findChild<QTranslator *>(QLatin1String(qtGreekName), Qt::FindDirectChildrenOnly);
    if (language == 1 && !installed) {
        auto *translator = new TOxalQtGreekTranslator(application);
        translator->setObjectName(QLatin1String(qtGreekName));
        QCoreApplication::installTranslator(translator);
    } else if (language != 1 && installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
}
