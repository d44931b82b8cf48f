#pragma once
// A system (wheel) as the catalogue lists it and the system dialog edits it:
// N numbers played, the block size ("<olap>"), its combinations as lines of
// five 1-based indexes into the numbers, and who made it.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zircon {

inline constexpr int kSystemLength = 5;      // the combination length of every system
inline constexpr int kSystemMinNumbers = 6;
inline constexpr int kSystemMaxNumbers = 69;
inline constexpr int kSystemMaxBlock = 4;

struct SystemRecord {
    int id = 0;      // 0 while being added or built here, -1 for the placeholder row
    int nums = 0;    // N
    int block = 0;   // "<olap>"
    int csize = 0;
    QString title;
    QString author;
    QString authorMail;
    QString description;
    QDateTime created;       // UTC; unset when the answer had none
    int downloads = 0;
    QDateTime lastDownload;  // UTC
    QString url;
    QStringList combinations;  // only while editing or downloading

    // The author's e-mail is the user's, ignoring case.
    bool ownedBy(const QString& userMail) const
    {
        return !userMail.trimmed().isEmpty() && authorMail.trimmed().compare(userMail.trimmed(), Qt::CaseInsensitive) == 0;
    }
};

// The dialog's checks on OK, in order; the first failing one.
enum class SystemField { None, Title, Nums, Block, Author, Description, List };
struct SystemCheck {
    SystemField field = SystemField::None;
    QString message;
};
SystemCheck checkSystem(const SystemRecord& record);

}  // namespace zircon
