#pragma once

// What the tests of both document composers share: the text a reader of RTF
// finds in a produced file, and a stand-in for the case's documents window
// that counts the reload requests the composers send it.

#include <Ek_RichText.h>
#include <Oxal_FormF.h>
#include <Vell_AutoDocComposerF.h>

#include <QFile>
#include <QList>
#include <QTextDocument>

inline QString Test_ProducedDocumentText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    return Ek_RtfToDocument(file.readAll(), document) ? document.toPlainText() : QString();
}

class TTestCaseDocumentsProbe : public TOxalFormF
{
public:
    void DoAcceptMsg(int Msg, int LParam, bool &Handled) override
    {
        if (Msg == TVell_AutoDocComposerF::ReloadMessage)
            reloads << LParam;
        Handled = true;
    }
    QList<int> reloads;
};
