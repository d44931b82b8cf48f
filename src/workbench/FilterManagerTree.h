#pragma once
// What the filter manager edits: the methods under their groups, each with
// its favourite mark and its caption, and the three list options. The tree
// is a copy of the registry's state; nothing reaches the registry before
// `apply`, so a cancelled manager leaves it as it was, names imported or
// exported meanwhile included.
#include <QString>

#include <vector>

namespace zircon {

class IniFile;
class TStatList;

struct ManagedMethod {
    int method = -1;   // the registry item
    bool shown = true; // the favourite mark
    QString caption;   // the alias, or the default title when there is none
};

struct ManagedGroup {
    int group = 0;
    QString caption;  // "{ num } Числа тиража"
    std::vector<ManagedMethod> methods;
};

class FilterManagerTree {
public:
    // Every available method under its group, groups in the order in which
    // they first occur in the registry, methods in registry order.
    explicit FilterManagerTree(const TStatList& list);

    std::vector<ManagedGroup> groups;
    bool ordered = false;
    bool showGroupName = true;
    bool showMethodFlags = true;

    // Marks every method of one group (or of all groups when `group` is -1).
    void markAll(int group, bool shown);

    // The registry takes the marks (normalised), the captions (a caption equal
    // to the default title, letter case ignored, stores no alias) and the
    // three options.
    void apply(TStatList& list) const;

    // The captions of a name file: each method takes the file's name, or its
    // default title when the file has none. The registry is not touched.
    void importNames(const IniFile& file, const TStatList& list, const QString& language);
    // Writes every method's caption into a name file, without the options.
    void exportNames(IniFile& file, const TStatList& list, const QString& language) const;
};

}  // namespace zircon
