#pragma once

// The wait cursor while the direct SQL layer talks to the database, put
// back however the work ends. Nothing shows without a GUI application.
class TOxalSqlCursor
{
public:
    explicit TOxalSqlCursor(bool show = true);
    ~TOxalSqlCursor();
    TOxalSqlCursor(const TOxalSqlCursor &) = delete;
    TOxalSqlCursor &operator=(const TOxalSqlCursor &) = delete;

private:
    bool m_shown;
};
