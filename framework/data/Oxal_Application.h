#pragma once

#include <QApplication>

// The program's application object: the last resort of the error boundary.
// An exception that leaves an event handler (one that no guarded runner
// caught) is logged and shown here instead of ending the program.
class TOxalApplication : public QApplication
{
    Q_OBJECT
public:
    TOxalApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
