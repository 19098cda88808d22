#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// The document's text with its Unicode characters read back.
QString Test_DecodedRtf(const QString &fileName);

// What the desktop would open, kept instead.
class TOpenedFiles : public QObject
{
    Q_OBJECT
public:
    QStringList files;
public Q_SLOTS:
    void open(const QUrl &url) { files << url.toLocalFile(); }
};
