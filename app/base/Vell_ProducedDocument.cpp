/*
 * Hands the document to the desktop and, when that reports failure, shows a message with the path,
 * written with the platform's separators and HTML-escaped.
 */
#include "Vell_ProducedDocument.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MessageHook.h>

#include <QDir>
#include <QString>

using namespace Qt::StringLiterals;

QString Vell_NoProgramForDocumentText(const QString &fileName)
{
    return u"Το έγγραφο δημιουργήθηκε: %1. Δεν βρέθηκε πρόγραμμα για το άνοιγμά του."_s.arg(
        OxalHTMLEscape(QDir::toNativeSeparators(fileName)));
}

void Vell_OpenProducedDocument(const QString &fileName)
{
    if (!Oxal_OpenLocalFile(fileName))
        OxalInfoMessage(Vell_NoProgramForDocumentText(fileName));
}
