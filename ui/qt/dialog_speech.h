#pragma once

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QString>

namespace pelk {

// Has a dialog speak its static texts as one description when it opens.
// Screen readers read a dialog's loose labels only when they are long
// enough to look like sentences, so short ones (a name, a version, an
// address) would go unheard; as paragraphs of the dialog, whose
// description they make up, they are heard in full and in order.
void SpeakTextsAsDescription(QDialog& dialog, const QList<QLabel*>& texts,
                             const QString& description);

}  // namespace pelk
