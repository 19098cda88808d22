#pragma once

// What the tests of linked files share: the demo user's desk in the test
// office with the documents' routes filled, the message box and the desktop
// opener recording, and a folder of test files.

#include <Tavrion_TestWindows.h>

#include <Oxal_LinkOpener.h>
#include <Oxal_MessageRecorder.h>
#include <Vell_SetupDocuments.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class TLinkedFilesDesk
{
public:
    // Once the office runs, since the desk connects to its port.
    bool open(TTestOffice &office)
    {
        m_desk = std::make_unique<TTestWindowDesk>(office);
        if (!m_desk->open(1000, 700))
            return false;
        Vell_SetupDocuments(*m_desk->info.Registry);
        return files.isValid();
    }
    void close() { m_desk.reset(); }
    TTestWindowDesk &desk() const { return *m_desk; }

    // Before each test: no window open, nothing opened or asked yet.
    void begin()
    {
        Init_GlWindArray();
        m_desk->makeCurrent();
        m_desk->info.PathsList.clear();
        m_desk->info.IsRemote = false;
        opened.clear();
        messages = std::make_unique<TOxalMessageRecorder>();
        m_previousOpener = Oxal_SetLinkOpener([this](const QUrl &url) { opened << url.toLocalFile(); });
    }

    void end()
    {
        Oxal_SetLinkOpener(m_previousOpener);
        messages.reset();
    }

    // An empty file under the test folder, its folders made; its full path.
    QString makeFile(const QString &relative) const
    {
        const QString path = files.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("Tavrion");
        return path;
    }
    QString folder(const QString &relative) const { return QDir::cleanPath(files.filePath(relative)); }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const TOxalMessageRequest &message : messages->messages())
            texts << message.text;
        return texts;
    }

    QTemporaryDir files;
    std::unique_ptr<TOxalMessageRecorder> messages;
    QStringList opened;

private:
    std::unique_ptr<TTestWindowDesk> m_desk;
    TOxalLinkOpener m_previousOpener;
};
