/*
 * Records the key presses that reach a widget and sends them again later. Recording works as an
 * event filter on the chosen editor: it notes each press and lets it through, so typing goes on as
 * usual. Play turns the stored keys into press and release events for any widget it is given. Load
 * and Save keep the list in an INI file, one numbered entry per key.
 */
#include "Vell_EditorMacro.h"

#include <Oxal_IniFiles.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

// "UserMacros.mcr" is an INI file of our own: section "Macro" with "Count"
// and "Key1" ... "KeyN" = key code, modifier bits and the typed text as
// hexadecimal UTF-16, joined by ",". A key that cannot be read ends the macro there.
namespace {

const QString macroSection = u"Macro"_s;

QString macroKeyText(const TEditorMacro::TKey &key)
{
    // The text is written as the bytes of its UTF-16 units, so commas or control characters cannot
    // upset the line. On a little-endian machine Shift+A with the text "A" becomes
    // "65,33554432,4100".
    const QByteArray text(reinterpret_cast<const char *>(key.text.utf16()), key.text.size() * 2);
    return u"%1,%2,%3"_s.arg(key.key).arg(key.modifiers).arg(QString::fromLatin1(text.toHex()));
}

bool macroReadKey(const QString &line, TEditorMacro::TKey &key)
{
    const QStringList parts = line.split(u',');
    bool keyOk = false;
    bool modifiersOk = false;
    // A key that types nothing still has three parts, the last one empty; a missing entry splits
    // into a single part and fails here.
    if (parts.size() != 3)
        return false;
    key.key = parts.at(0).toInt(&keyOk);
    key.modifiers = parts.at(1).toInt(&modifiersOk);
    const QByteArray text = QByteArray::fromHex(parts.at(2).toLatin1());
    key.text = QString::fromUtf16(reinterpret_cast<const char16_t *>(text.constData()), text.size() / 2);
    return keyOk && modifiersOk && text.size() % 2 == 0;
}

} // namespace

void TEditorMacro::StartRecording(QWidget *editor)
{
    // Takes the filter off an editor still being recorded, or its keys would go on passing through
    // here.
    StopRecording();
    m_keys.clear();
    m_recorded = editor;
    editor->installEventFilter(this);
}

void TEditorMacro::StopRecording()
{
    // m_recorded is a QPointer, so it is null if the editor was destroyed during the recording.
    if (m_recorded)
        m_recorded->removeEventFilter(this);
    m_recorded = nullptr;
}

bool TEditorMacro::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_recorded && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        // A modifier alone types nothing; it travels with the key it modifies.
        static const QList<int> modifierKeys{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta};
        if (!modifierKeys.contains(press->key()))
            m_keys.append({press->key(), int(press->modifiers()), press->text()});
    }
    // The base class returns false, which lets the editor handle the key itself.
    return QObject::eventFilter(watched, event);
}

void TEditorMacro::Play(QWidget *editor) const
{
    for (const TKey &key : m_keys) {
        QKeyEvent press(QEvent::KeyPress, key.key, Qt::KeyboardModifiers(key.modifiers), key.text);
        QKeyEvent release(QEvent::KeyRelease, key.key, Qt::KeyboardModifiers(key.modifiers), key.text);
        // sendEvent returns only after the event is handled, so events on the stack are enough and
        // the keys keep their order.
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
    }
}

void TEditorMacro::Load(const QString &fileName)
{
    m_keys.clear();
    if (!QFile::exists(fileName))
        return;
    const TOxalIniFile ini(fileName);
    const int count = ini.ReadInteger(macroSection, u"Count"_s, 0);
    for (int number = 1; number <= count; ++number) {
        TKey key;
        // Keys read before a bad entry stay in the macro. With Count = 5 and no Key3, the macro
        // has two keys.
        if (!macroReadKey(ini.ReadString(macroSection, u"Key"_s + QString::number(number), QString()), key))
            return;
        m_keys.append(key);
    }
}

void TEditorMacro::Save(const QString &fileName) const
{
    // Starting from no file keeps entries of a longer, older macro from staying behind; it also
    // means that saving an empty macro leaves no file.
    QFile::remove(fileName);
    if (m_keys.isEmpty())
        return;
    TOxalIniFile ini(fileName);
    ini.WriteInteger(macroSection, u"Count"_s, int(m_keys.size()));
    for (int number = 1; number <= m_keys.size(); ++number)
        ini.WriteString(macroSection, u"Key"_s + QString::number(number), macroKeyText(m_keys.at(number - 1)));
}
