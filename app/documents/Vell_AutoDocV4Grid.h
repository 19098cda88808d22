#pragma once

#include <QPointer>
#include <QTableWidget>

class TAutoDocClass;
class TOxalDateEdit;

// The value grid of a fourth-generation document: one line per value row of
// the engine, its description and its value shown by kind, an editor made by
// kind for the value column, and every accepted edit written straight into
// the engine. Column 0, hidden, holds the engine's row index.
class TVell_AutoDocV4Grid : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int IndexColumn = 0;
    static constexpr int DescrColumn = 1;
    static constexpr int ValueColumn = 2;
    static constexpr int BigTextRowHeight = 40;
    // How long a refused date stays red before the row's date comes back.
    static constexpr int RefusedDateMs = 100;

    explicit TVell_AutoDocV4Grid(TAutoDocClass &engine, QWidget *parent = nullptr);

    // The rows of the engine, as they are now.
    void Fill();
    // The value cell's text of an engine row, by its kind.
    QString ValueText(int engineRow) const;
    // Closes an open editor, keeping what it holds when it can be taken.
    void CloseEditor();
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked);
    bool Changed() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // What the delegate hands over: the editor of an engine row, and its
    // value taken into the engine (false when refused).
    QWidget *MakeEditor(int engineRow, QWidget *parent);
    void ShowInEditor(int engineRow, QWidget *editor) const;
    bool TakeFromEditor(int engineRow, QWidget *editor);
    int EngineRow(int gridRow) const;

Q_SIGNALS:
    // Every change typed into an editor and every value taken.
    void Edited();

protected:
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void refuseDate(TOxalDateEdit *editor, int engineRow);
    void writeValue(int engineRow, const QVariant &value);

    TAutoDocClass &m_engine;
    bool m_locked = true;
    bool m_changed = false;
    // Set while a refused date keeps its editor open.
    QPointer<QWidget> m_keptEditor;
};
