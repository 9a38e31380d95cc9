#pragma once

#include <map>

// Removal shared by the registries' tables, which own what they hold: an entry may hold
// null (a file that failed to load), which is dropped without a destroy call.
namespace RegistryTable {

// Removes the key's entry, if any, and then destroys its item.
template <typename Key, typename Item>
void removeEntry(std::map<Key, Item*>& table, Key key, void (*destroy)(Item*)) {
    auto entry = table.find(key);
    if (entry == table.end()) {
        return;
    }
    Item* item = entry->second;
    table.erase(entry);
    if (item) {
        destroy(item);
    }
}

// Destroys every item and leaves the table empty.
template <typename Key, typename Item>
void removeEveryEntry(std::map<Key, Item*>& table, void (*destroy)(Item*)) {
    for (auto& [key, item] : table) {
        if (item) {
            destroy(item);
        }
    }
    table.clear();
}

} // namespace RegistryTable
