#pragma once
// The 1-based keyed collection of one kind of indicator of a chart. Items are
// held by pointer so that a reference to one stays valid while others are
// added or removed.
#include "core/DayDates.h"
#include "core/KeyedCollection.h"
#include <memory>

template <typename T>
class CollezioneIndicatori {
public:
    T &Item(int index) { return *items_.Item(index); }
    const T &Item(int index) const { return *items_.Item(index); }
    T &Item(const QString &key) { return *items_.Item(key); }
    const T &Item(const QString &key) const { return *items_.Item(key); }
    int Count() const { return items_.Count(); }
    bool Exists(const QString &key) const { return items_.Exists(key); }
    void Remove(int index) { items_.Remove(index); }
    void Remove(const QString &key) { items_.Remove(key); }
    // Recomputes every item on the reloaded days; one that no longer fits
    // them is left empty.
    void Ricalcola(const DayDates &Dati)
    {
        for (auto &item : items_)
            item->Calcola(Dati);
    }

    // Enumeration in insertion order, yielding T&.
    auto begin() { return IteratoreIndiretto<decltype(items_.begin()), T>(items_.begin()); }
    auto end() { return IteratoreIndiretto<decltype(items_.end()), T>(items_.end()); }
    auto begin() const { return IteratoreIndiretto<decltype(items_.begin()), const T>(items_.begin()); }
    auto end() const { return IteratoreIndiretto<decltype(items_.end()), const T>(items_.end()); }

protected:
    T *aggiungi(std::unique_ptr<T> item, const QString &key) { return items_.Add(std::move(item), key).get(); }

private:
    KeyedCollection<std::unique_ptr<T>> items_;
};
