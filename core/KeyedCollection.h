#pragma once
// A 1-based collection with optional text keys, the shape every collection
// of the model has. Keys compare case-insensitively. Errors are thrown as
// CollectionError with the number the original runtime used (5 invalid
// argument, 9 subscript out of range, 457 duplicate key).
//
// Two layouts. By default every item lives in its own node, so a reference
// returned by Add or Item stays valid while other items are added or removed.
// A contiguous collection (the days of a security, an indicator's values)
// keeps its items in one array for the loops over them; it hands out no
// reference that a later Add could leave dangling: Item returns a copy and
// writes go through data().
#include "core/Internationalization.h"
#include <QHash>
#include <QString>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

class CollectionError : public std::runtime_error {
public:
    CollectionError(int numero, const QString &descrizione)
        : std::runtime_error(descrizione.toStdString()), numero_(numero) {}
    int numero() const { return numero_; }
private:
    int numero_;
};

// Walks a sequence of pointers yielding the items they point to.
template <typename It, typename V>
class IteratoreIndiretto {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<V>;
    using difference_type = std::ptrdiff_t;
    using pointer = V *;
    using reference = V &;

    IteratoreIndiretto() = default;
    explicit IteratoreIndiretto(It it) : it_(it) {}
    V &operator*() const { return **it_; }
    V *operator->() const { return &**it_; }
    IteratoreIndiretto &operator++() { ++it_; return *this; }
    IteratoreIndiretto operator++(int) { IteratoreIndiretto c = *this; ++it_; return c; }
    bool operator==(const IteratoreIndiretto &o) const { return it_ == o.it_; }
    bool operator!=(const IteratoreIndiretto &o) const { return it_ != o.it_; }

private:
    It it_{};
};

template <typename T, bool Contigua = false>
class KeyedCollection {
    using Cella = std::conditional_t<Contigua, T, std::unique_ptr<T>>;
    using Riferimento = std::conditional_t<Contigua, T, T &>;
    using RiferimentoCostante = std::conditional_t<Contigua, T, const T &>;
    using Aggiunto = std::conditional_t<Contigua, void, T &>;

public:
    // Appends an item; an empty key stores it without a key.
    Aggiunto Add(T item, const QString &key = QString()) {
        if (!key.isEmpty()) {
            const QString k = key.toCaseFolded();
            if (keys_.contains(k))
                throw CollectionError(457, Internationalization::TraduciMessaggio(QStringLiteral(
                                                "Questa chiave è già associata ad un elemento di questo insieme")));
            keys_.insert(k, static_cast<int>(items_.size()));
            keyOf_.resize(items_.size());
            keyOf_.push_back(k);
        } else if (!keyOf_.empty()) {
            keyOf_.push_back(QString());
        }
        if constexpr (Contigua) {
            items_.push_back(std::move(item));
        } else {
            items_.push_back(std::make_unique<T>(std::move(item)));
            return *items_.back();
        }
    }

    Riferimento Item(int index) { return cella(items_[static_cast<size_t>(position(index))]); }
    RiferimentoCostante Item(int index) const { return cella(items_[static_cast<size_t>(position(index))]); }
    Riferimento Item(const QString &key) { return cella(items_[static_cast<size_t>(positionOf(key))]); }
    RiferimentoCostante Item(const QString &key) const { return cella(items_[static_cast<size_t>(positionOf(key))]); }

    bool Exists(const QString &key) const { return keys_.contains(key.toCaseFolded()); }
    int Count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    void Remove(int index) { erase(position(index)); }
    void Remove(const QString &key) { erase(positionOf(key)); }
    void RemoveAll() { items_.clear(); keys_.clear(); keyOf_.clear(); }

    // The array of a contiguous collection, for loops and in-place writes;
    // like any array it moves when an item is added.
    T *data() requires Contigua { return items_.data(); }
    const T *data() const requires Contigua { return items_.data(); }
    void reserve(int n) { items_.reserve(static_cast<size_t>(n)); }

    auto begin() { return iteratore<T>(items_.begin()); }
    auto end() { return iteratore<T>(items_.end()); }
    auto begin() const { return iteratore<const T>(items_.begin()); }
    auto end() const { return iteratore<const T>(items_.end()); }

private:
    static T &cella(std::unique_ptr<T> &c) { return *c; }
    static const T &cella(const std::unique_ptr<T> &c) { return *c; }
    static const T &cella(const T &c) requires Contigua { return c; }

    template <typename V, typename It>
    static auto iteratore(It it) {
        if constexpr (Contigua)
            return it;
        else
            return IteratoreIndiretto<It, V>(it);
    }

    int position(int index) const {
        if (index < 1 || index > Count())
            throw CollectionError(9, Internationalization::TraduciMessaggio(QStringLiteral("Indice non incluso nell'intervallo")));
        return index - 1;
    }
    int positionOf(const QString &key) const {
        auto it = keys_.constFind(key.toCaseFolded());
        if (it == keys_.constEnd())
            throw CollectionError(5, Internationalization::TraduciMessaggio(
                                          QStringLiteral("Chiamata di routine o argomento non validi")));
        return it.value();
    }
    void erase(int pos) {
        items_.erase(items_.begin() + pos);
        if (keyOf_.empty())
            return;
        keyOf_.erase(keyOf_.begin() + pos);
        keys_.clear();
        for (int i = 0; i < static_cast<int>(keyOf_.size()); ++i)
            if (!keyOf_[static_cast<size_t>(i)].isEmpty())
                keys_.insert(keyOf_[static_cast<size_t>(i)], i);
    }

    std::vector<Cella> items_;
    QHash<QString, int> keys_;
    std::vector<QString> keyOf_; // key per position, only once some item has a key
};
