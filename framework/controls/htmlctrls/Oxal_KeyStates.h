#pragma once

#include <QObject>

enum TOxalLockKey { lkNumLock, lkCapsLock, lkScrollLock };

// Whether each lock key is toggled on. Qt does not report the toggle state
// of the keyboard, so the states follow the lock-key presses that reach the
// application, from all keys off; tests and the start-up may set them.
class TOxalKeyStates : public QObject
{
    Q_OBJECT
public:
    explicit TOxalKeyStates(QObject *parent = nullptr);

    bool IsOn(TOxalLockKey key) const { return m_on[key]; }
    void Set(TOxalLockKey key, bool on) { m_on[key] = on; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_on[3] = {false, false, false};
};
