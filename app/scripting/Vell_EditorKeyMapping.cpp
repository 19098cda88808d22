/*
 * Lets the user change the shortcuts of a list of actions and keeps them in an INI file. The
 * dialog edits a private copy of the keys: choosing a row shows its key in the key field, an edit
 * there is checked and put into the copy, and only accepting writes the copy to the actions. Load
 * and Store work on the actions directly, without a dialog, so a caller has to call Store after an
 * accepted dialog for the change to last.
 */
#include "Vell_EditorKeyMapping.h"

#include <Oxal_Alert.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageHook.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString keyMappingSection = u"KeyMapping"_s;

} // namespace

TEditorKeyMappingDialog::TEditorKeyMappingDialog(const QList<QAction *> &actions, QWidget *parent)
    : QDialog(parent)
    , Table(new QTableWidget(int(actions.size()), 2, this))
    , KeyEd(new QKeySequenceEdit(this))
    , m_actions(actions)
{
    setObjectName(u"KeyMappingDialog"_s);
    setWindowTitle(u"Key Mapping"_s);
    Table->setHorizontalHeaderLabels({u"Command"_s, u"Key"_s});
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int row = 0; row < actions.size(); ++row) {
        // m_keys, m_actions and the table rows share one index, so the table must not be sorted or
        // its rows moved.
        m_keys.append(actions.at(row)->shortcut());
        Table->setItem(row, 0, new QTableWidgetItem(QString(actions.at(row)->text()).remove(u'&')));
        Table->setItem(row, 1, new QTableWidgetItem(m_keys.last().toString(QKeySequence::NativeText)));
    }
    KeyEd->setClearButtonEnabled(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Table, 1);
    layout->addWidget(new QLabel(u"Key of the chosen command:"_s, this));
    layout->addWidget(KeyEd);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Table, &QTableWidget::currentCellChanged, this, &TEditorKeyMappingDialog::showCurrentKey);
    connect(KeyEd, &QKeySequenceEdit::editingFinished, this, &TEditorKeyMappingDialog::keyEdited);
    // This signal also comes while a chord is still being typed, so only the empty sequence is
    // taken here; a typed key waits for editingFinished.
    connect(KeyEd, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence &key) {
        if (key.isEmpty())
            keyEdited(); // the clear button
    });
    resize(460, 520);
    // Done after the connections, so that the first row's key appears in the field through
    // showCurrentKey.
    Table->setCurrentCell(0, 0);
}

void TEditorKeyMappingDialog::showCurrentKey()
{
    const int row = Table->currentRow();
    // Without the blocker, showing a command that has no key would count as a press of the clear
    // button and run keyEdited.
    const QSignalBlocker quiet(KeyEd);
    KeyEd->setKeySequence(row >= 0 ? m_keys.at(row) : QKeySequence());
}

void TEditorKeyMappingDialog::keyEdited()
{
    const int row = Table->currentRow();
    if (row < 0)
        return;
    // One key per command: of a chord typed, its first key.
    const QKeySequence typed = KeyEd->keySequence();
    // Ctrl+K, Ctrl+C typed in a row gives just Ctrl+K.
    const QKeySequence key = typed.isEmpty() ? QKeySequence() : QKeySequence(typed[0]);
    // An empty key is never looked up, so several commands may be without one.
    const qsizetype other = key.isEmpty() ? -1 : m_keys.indexOf(key);
    if (other >= 0 && other != row) {
        OxalMessageDlg(u"The key %1 is already the key of \"%2\"."_s.arg(key.toString(QKeySequence::NativeText),
                                                                        Table->item(int(other), 0)->text()),
                       mtaWarning, {OxalCap_Ok}, 1);
        // Puts the row's former key back into the field, as m_keys has not been changed yet.
        showCurrentKey();
        return;
    }
    m_keys[row] = key;
    Table->item(row, 1)->setText(key.toString(QKeySequence::NativeText));
}

void TEditorKeyMappingDialog::accept()
{
    for (int row = 0; row < m_actions.size(); ++row)
        m_actions.at(row)->setShortcut(m_keys.at(row));
    QDialog::accept();
}

void TEditorKeyMappingDialog::Load(const QList<QAction *> &actions, const TOxalIniFile &ini)
{
    for (QAction *action : actions) {
        // The default is a text that no key sequence is stored as, which tells a missing entry
        // from an empty one. A missing entry leaves the action's built-in shortcut; an empty one,
        // stored for a cleared key, removes it.
        const QString stored = ini.ReadString(keyMappingSection, action->text(), u"\x01"_s);
        if (stored != u"\x01"_s)
            action->setShortcut(QKeySequence(stored, QKeySequence::PortableText));
    }
}

void TEditorKeyMappingDialog::Store(const QList<QAction *> &actions, TOxalIniFile &ini)
{
    // The entry's name is the action's full text, with any "&" in it, so renaming an action loses
    // its stored key. The portable form reads back the same on every platform and in every
    // language.
    for (QAction *action : actions)
        ini.WriteString(keyMappingSection, action->text(), action->shortcut().toString(QKeySequence::PortableText));
}
