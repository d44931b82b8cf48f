/*
 * Builds an editable copy of the registry's favourites and captions for the filter manager, and
 * writes it back on request. The constructor groups the available methods by their class group,
 * markAll changes marks inside the copy, and apply pushes marks, aliases and the three list
 * options into a registry. importNames and exportNames each work on a local copy of the registry,
 * so apply is the only method that changes the list it is given. Each ManagedMethod keeps the
 * registry index it came from, so every later call must get the same registry the tree was built
 * from.
 */
#include "workbench/FilterManagerTree.h"

#include <algorithm>

#include "core/IniFile.h"
#include "stats/StatClassInfo.h"
#include "stats/TStatList.h"

namespace zircon {

namespace {

// The title a method shows without an alias, taken from its class for its parameter; apply
// compares captions with it.
QString defaultTitle(const TStatList& list, int i)
{
    const TStatMethod& m = list.Items(i);
    return m.StatClass->title(m.Param);
}

}  // namespace

FilterManagerTree::FilterManagerTree(const TStatList& list)
    : ordered(list.Ordered), showGroupName(list.ShowGroupName), showMethodFlags(list.ShowMethodFlags)
{
    for (int i = 0; i < list.Count(); ++i) {
        const int group = list.Items(i).StatClass->group;
        // A linear search rather than a map, so that groups keep the order in which they first
        // occur.
        auto it = std::find_if(groups.begin(), groups.end(), [group](const ManagedGroup& g) { return g.group == group; });
        if (it == groups.end()) {
            // The group is added before the availability check, so a group whose methods are all
            // unavailable stays in the tree with no methods.
            groups.push_back({group, statGroupCaption(group), {}});
            it = groups.end() - 1;
        }
        if (list.IsAvailable(i))
            it->methods.push_back({i, list.IsShown(i), list.DisplayTitle(i)});
    }
}

void FilterManagerTree::markAll(int group, bool shown)
{
    for (ManagedGroup& g : groups)
        if (group < 0 || g.group == group)
            for (ManagedMethod& m : g.methods)
                m.shown = shown;
}

void FilterManagerTree::apply(TStatList& list) const
{
    for (const ManagedGroup& g : groups) {
        for (const ManagedMethod& m : g.methods) {
            TStatMethod& item = list.Items(m.method);
            item.Shown = m.shown;
            // For example, the caption "sums" against the default "Sums" counts as default, so the
            // alias is cleared and the method follows its class title again.
            const bool isDefault = m.caption.compare(defaultTitle(list, m.method), Qt::CaseInsensitive) == 0;
            item.Alias = isDefault ? QString() : m.caption;
        }
    }
    // A method the tree does not hold (not available) keeps its mark, and
    // "all shown" becomes a plain mark on each before the marks are summed up.
    if (list.AllShown)
        for (int i = 0; i < list.Count(); ++i)
            if (!list.IsAvailable(i))
                list.Items(i).Shown = true;
    list.NormalizeShown();
    list.Ordered = ordered;
    list.ShowGroupName = showGroupName;
    list.ShowMethodFlags = showMethodFlags;
}

void FilterManagerTree::importNames(const IniFile& file, const TStatList& list, const QString& language)
{
    // Names are loaded into a copy, so the registry passed in keeps its aliases until apply runs.
    TStatList names = list;
    names.LoadFilterList(file, false, language);
    for (ManagedGroup& g : groups)
        for (ManagedMethod& m : g.methods)
            m.caption = names.DisplayTitle(m.method);
}

void FilterManagerTree::exportNames(IniFile& file, const TStatList& list, const QString& language) const
{
    // Aliases are set on a copy, so writing the file leaves the caller's registry untouched.
    TStatList names = list;
    for (const ManagedGroup& g : groups)
        for (const ManagedMethod& m : g.methods)
            names.Items(m.method).Alias = m.caption;
    names.SaveFilterList(file, false, true, language);
}

}  // namespace zircon
