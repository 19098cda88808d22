#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QList>

class QAction;
class QKeySequenceEdit;
class QTableWidget;
class TOxalIniFile;

// The script window's key mapping: every editing action with its key, a
// key changed or cleared in place, a key that another action already has
// refused. The keys are kept by action text in the section "KeyMapping" of
// the user's "UserScriptParams.ini".
class TEditorKeyMappingDialog : public QDialog
{
    Q_OBJECT
public:
    TEditorKeyMappingDialog(const QList<QAction *> &actions, QWidget *parent = nullptr);

    QTableWidget *Table;
    QKeySequenceEdit *KeyEd;

    // The keys shown, written to the actions when the dialog is accepted.
    void accept() override;

    static void Load(const QList<QAction *> &actions, const TOxalIniFile &ini);
    static void Store(const QList<QAction *> &actions, TOxalIniFile &ini);

private:
    void showCurrentKey();
    void keyEdited();

    QList<QAction *> m_actions;
    QList<QKeySequence> m_keys;
};
