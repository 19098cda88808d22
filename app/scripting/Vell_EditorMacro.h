#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// A keyboard macro: the keys typed into an editor between the start and the
// end of the recording, played back into an editor as if typed again. The
// last one recorded is kept in "UserMacros.mcr" of the user's script folder.
class TEditorMacro : public QObject
{
    Q_OBJECT
public:
    struct TKey
    {
        int key = 0;
        int modifiers = 0;
        QString text;
        friend bool operator==(const TKey &, const TKey &) = default;
    };

    bool IsRecording() const { return !m_recorded.isNull(); }
    // Starts over: the keys recorded before are dropped.
    void StartRecording(QWidget *editor);
    void StopRecording();
    void Play(QWidget *editor) const;
    const QList<TKey> &Keys() const { return m_keys; }

    // A missing or damaged file leaves no macro.
    void Load(const QString &fileName);
    void Save(const QString &fileName) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_recorded;
    QList<TKey> m_keys;
};
