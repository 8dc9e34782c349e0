#pragma once
#include <QString>
#include <QStringList>

// File names in the data folder: the program was written for a file system
// that ignores case, and the names come from the user, so a name is matched
// without regard to case and never allowed to reach outside its folder.
namespace FileLookup {

// True when name is a plain file name: not empty, not ".", no folder
// separator, no "..", no NUL.
bool IsPlainName(const QString& name);

// True when name can name a file whose record holds the name too: a plain
// name whose every character has a CP932 form. Any other character would be
// stored as "?", and the record would no longer name its own file.
bool IsStorableName(const QString& name);
// For the bad-name message: a line naming the characters of name that have
// no CP932 form, with the line break before it; empty when there are none.
QString UnstorableCharactersNote(const QString& name);

// Which entries of a folder FileNames gives: every entry that is not a
// folder (files, links to files, broken links and the like, hidden ones
// too), or only the files (and links to files) whose names do not start
// with a dot.
enum class Entries { AllButFolders, VisibleFiles };

// The names of folder's entries, in the order the file system gives them;
// only those whose names end in suffix (an ASCII text, matched without
// regard to case) when one is given. Read from the folder itself: a name is
// decoded only when it is kept.
QStringList FileNames(const QString& folder, QLatin1StringView suffix = {}, Entries which = Entries::AllButFolders);

// The same ordered by the whole name, code unit by code unit, as a sorted
// folder listing orders them.
QStringList SortedFileNames(const QString& folder, QLatin1StringView suffix = {},
                            Entries which = Entries::AllButFolders);

// Orders names as std::sort with QString's < does (code unit by code unit),
// in time that grows with the characters that tell the names apart rather
// than with n log n: a folder of many names sharing a long start is ordered
// in a few passes over each.
void SortByCodeUnits(QStringList& names);

// The path of fileName in folder, matched without regard to case (an exact
// match wins; of several spellings the first in name order). When no such
// file exists, folder + "/" + fileName.
QString Resolve(const QString& folder, const QString& fileName);

// While one lives, the names a folder lacks are matched against one listing
// of it, taken when first needed: a command that looks up several missing
// names lists the folder once. Files it creates under the names it looked up
// are still found (the exact name is always tried first); scopes nest.
class ListingScope {
public:
    ListingScope();
    ~ListingScope();
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;
};

}  // namespace FileLookup
