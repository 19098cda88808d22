#pragma once

#include <QtCore/QLocale>
#include <QtTest>

#include <clocale>
#include <string>

// The C library's locale of the whole process set to a name (for example
// "el_GR.UTF-8", the workstation's locale of an office) for as long as the
// object lives, as Qt sets it from the environment at start; the earlier
// one comes back at the end. `active()` tells whether the name was taken.
class TavrionProcessLocale
{
public:
    explicit TavrionProcessLocale(const char *name)
    {
        if (const char *current = std::setlocale(LC_ALL, nullptr))
            m_previous = current;
        m_active = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~TavrionProcessLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    TavrionProcessLocale(const TavrionProcessLocale &) = delete;
    TavrionProcessLocale &operator=(const TavrionProcessLocale &) = delete;

    bool active() const { return m_active; }

    // The rows of a test that runs under the C locale and under an office's
    // Greek one: its column "locale" holds the name.
    static void addRows()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("C") << QByteArray("C");
        QTest::newRow("Greek") << QByteArray("el_GR.UTF-8");
    }

private:
    std::string m_previous = "C";
    bool m_active = false;
};

// The office's regional settings, the Greek ones the program takes at start,
// as Qt's default locale for as long as the object lives; the earlier one
// comes back at the end.
class TavrionOfficeLocale
{
public:
    TavrionOfficeLocale() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    ~TavrionOfficeLocale() { QLocale::setDefault(m_previous); }
    TavrionOfficeLocale(const TavrionOfficeLocale &) = delete;
    TavrionOfficeLocale &operator=(const TavrionOfficeLocale &) = delete;

private:
    QLocale m_previous;
};
