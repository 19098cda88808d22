#pragma once

class QString;
class TOxalPopupWind;

// The look the program's notices share: 300 pixels wide and `height` high,
// closing by itself after ten seconds, with the exclamation sound, a close
// button, mini-HTML text with links, black Tahoma beside the large picture
// `largeImage` of the large image list, under `caption` and showing `text`.
void Vell_DressNotice(TOxalPopupWind &notice, int height, int largeImage, const QString &caption,
                      const QString &text);
