#pragma once

#include <QApplication>
#include <QStringList>

// The program's application object: the last resort of the error boundary.
// An exception that leaves an event handler (one that no guarded runner
// caught) is logged and shown here instead of ending the program.
class TOxalApplication : public QApplication
{
    Q_OBJECT
public:
    TOxalApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // What the product program was started with after its name, for the
    // windows that open a file named there (the script editor); set by the
    // program's main alone, so empty in any other program.
    static QStringList &ProgramArguments();
};
