#pragma once

class QString;

// A value made safe for insertion into a mini-HTML text: "<", ">" and "&"
// become "&lt;", "&gt;" and "&amp;", so that names and file names from the
// data can open no tag and underline nothing.
QString OxalHTMLEscape(const QString &value);
