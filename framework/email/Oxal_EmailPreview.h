#pragma once

#include <QString>
#include <QTextBrowser>

// The preview of an e-mail's text. A letter may name pictures or styles
// anywhere; the preview answers only files inside its own letter's folder
// and follows no link, so that showing a letter fetches nothing.
class TOxalEmailPreview : public QTextBrowser
{
    Q_OBJECT
public:
    explicit TOxalEmailPreview(QWidget *parent = nullptr);

    // The folder whose files the letter may show; empty for none.
    void SetLetterFolder(const QString &folder);

    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString m_folder;
};
