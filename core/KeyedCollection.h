#pragma once
// A 1-based collection with optional text keys, the shape every collection
// of the model has. Keys compare case-insensitively. Errors are thrown as
// CollectionError with the number the original runtime used (5 invalid
// argument, 9 subscript out of range, 457 duplicate key).
#include <QHash>
#include <QString>
#include <stdexcept>
#include <vector>

class CollectionError : public std::runtime_error {
public:
    CollectionError(int numero, const char *what) : std::runtime_error(what), numero_(numero) {}
    int numero() const { return numero_; }
private:
    int numero_;
};

template <typename T>
class KeyedCollection {
public:
    // Appends an item; an empty key stores it without a key.
    T &Add(T item, const QString &key = QString()) {
        if (!key.isEmpty()) {
            const QString k = key.toCaseFolded();
            if (keys_.contains(k))
                throw CollectionError(457, "This key is already associated with an element of this collection");
            keys_.insert(k, static_cast<int>(items_.size()));
            keyOf_.resize(items_.size());
            keyOf_.push_back(k);
        } else if (!keyOf_.empty()) {
            keyOf_.push_back(QString());
        }
        items_.push_back(std::move(item));
        return items_.back();
    }

    T &Item(int index) { return items_[static_cast<size_t>(position(index))]; }
    const T &Item(int index) const { return items_[static_cast<size_t>(position(index))]; }
    T &Item(const QString &key) { return items_[static_cast<size_t>(positionOf(key))]; }
    const T &Item(const QString &key) const { return items_[static_cast<size_t>(positionOf(key))]; }

    bool Exists(const QString &key) const { return keys_.contains(key.toCaseFolded()); }
    int Count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    void Remove(int index) { erase(position(index)); }
    void Remove(const QString &key) { erase(positionOf(key)); }
    void RemoveAll() { items_.clear(); keys_.clear(); keyOf_.clear(); }

    // Contiguous storage for loops over the items.
    T *data() { return items_.data(); }
    const T *data() const { return items_.data(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void reserve(int n) { items_.reserve(static_cast<size_t>(n)); }

private:
    int position(int index) const {
        if (index < 1 || index > Count())
            throw CollectionError(9, "Subscript out of range");
        return index - 1;
    }
    int positionOf(const QString &key) const {
        auto it = keys_.constFind(key.toCaseFolded());
        if (it == keys_.constEnd())
            throw CollectionError(5, "Invalid procedure call or argument");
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

    std::vector<T> items_;
    QHash<QString, int> keys_;
    std::vector<QString> keyOf_; // key per position, only once some item has a key
};
