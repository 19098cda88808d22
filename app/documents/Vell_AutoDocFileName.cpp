/*
 * Checks the settings of a document type one by one and gives back either a pair of template and
 * output paths or the message of the first check that fails. findTemplate fills the template path
 * first; the output path is added to that same result only at the end, after the folder,
 * indication, mask and name checks. Files are looked up on disk, but none is created or read here.
 */
#include "Vell_AutoDocFileName.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString DefaultNameMask = QStringLiteral("TYPE_0");

TAutoDocFileName refused(const QString &message)
{
    return {{}, {}, message};
}

QString missingTemplate(const QString &shown, const QString &tried)
{
    return QStringLiteral("Το αρχείο του Επιλεγμένου πρτύπου<br>%1<br>δεν βρέθηκε!").arg(shown, tried);
}

// A part of a file name that stays one plain name inside its folder.
bool isPlainNamePart(const QString &part)
{
    // Both slashes are refused whatever the platform, and so are two dots anywhere in the part,
    // even within a word as in a..b.
    if (part.contains(u'/') || part.contains(u'\\') || part.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : part)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

// The template where it is named, or under its file name in the default
// template folder when its own folder is not there.
TAutoDocFileName findTemplate(const TAutoDocNameInput &input)
{
    const QFileInfo named(input.templateName);
    // The slash test matters for a bare name: QFileInfo would resolve it against the current
    // directory, which normally exists, and the default folder would then not be tried.
    const bool folderExists = input.templateName.contains(u'/') && named.absoluteDir().exists();
    if (folderExists) {
        if (!named.isFile())
            return refused(missingTemplate(named.fileName(), input.templateName));
        return {named.absoluteFilePath(), {}, {}};
    }
    const QString tried = QDir(input.defaultTemplatePath).filePath(named.fileName());
    // A blank default folder is tested for because QDir takes an empty path as the current
    // directory.
    if (input.defaultTemplatePath.trimmed().isEmpty() || !QFileInfo(tried).isFile())
        return refused(missingTemplate(input.templateName, tried));
    return {QFileInfo(tried).absoluteFilePath(), {}, {}};
}

} // namespace

TAutoDocFileName Vell_AutoDocFileName(const TAutoDocNameInput &input)
{
    if (input.templateName.trimmed().isEmpty())
        return refused(QStringLiteral("Δεν έχετε ορίσει το Όνομα Αρχείου του επιλεγμένου προτύπου"));
    TAutoDocFileName result = findTemplate(input);
    if (!result.ok())
        return result;
    const QString folderSetting = input.outputFolder.trimmed();
    if (folderSetting.isEmpty())
        return refused(QStringLiteral("Δεν έχετε ορίσει τον Κατάλογο Δημιουργίας των Συντασσομένων Εγγράφων"));
    const QFileInfo folder(folderSetting);
    if (!folder.isDir())
        return refused(QStringLiteral("Ο δηλωθείς κατάλογος για την δημιουργία των Δικογράφων,<br>"
                                      "ΔΕΝ υφίσταται ή ΔΕΝ είναι προσβάσιμος!"));
    if (input.indication.isEmpty())
        return refused(QStringLiteral("Δεν έχετε ορίσει το Διακριτικό του επιλεγμένου Προτύπου"));
    if ((input.mask.isEmpty() ? DefaultNameMask : input.mask) != DefaultNameMask)
        return refused(QStringLiteral("Άγνωστη μάσκα ονόματος αρχείου: <b>%1</b>").arg(input.mask));

    const QString prefix = input.prefix.isEmpty() ? QString() : input.prefix + u'_';
    // Five is a minimum width: prefix AB, case 42 and indication X give AB_00042-X.doc, while case
    // 123456 keeps all six digits.
    const QString name = prefix + QStringLiteral("%1-").arg(input.caseId, 5, 10, QChar(u'0')) + input.indication
                         + QStringLiteral(".doc");
    if (!isPlainNamePart(input.prefix) || !isPlainNamePart(input.indication))
        return refused(QStringLiteral("Μη αποδεκτό όνομα αρχείου: <b>%1</b>").arg(name.toHtmlEscaped()));
    const QString canonicalFolder = folder.canonicalFilePath();
    const QString output = QDir::cleanPath(canonicalFolder + u'/' + name);
    // Compares with the canonical folder, links resolved, so the file must lie directly in it and
    // not in a subfolder.
    if (QFileInfo(output).absolutePath() != canonicalFolder)
        return refused(QStringLiteral("Μη αποδεκτό όνομα αρχείου: <b>%1</b>").arg(name.toHtmlEscaped()));
    result.outputPath = output;
    return result;
}
