#pragma once
// A read-only tree of application categories from a category file
// (model/CategoryFile.h). A category without sub-categories lists, when it
// is first expanded, the library's elements that belong to it, in library
// order; one with none loses its expand button.
#include <QString>
#include <QTreeWidget>

namespace kairon {

class TElementLibrary;
class TElement;

class TElBaseView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TElBaseView(QWidget* parent = nullptr);

    QString Categories() const { return categories_; }
    // Stores the path and, when it is not empty, loads it.
    void SetCategories(const QString& fileName);
    // The library whose elements are listed; not owned. Set it before the
    // first expansion.
    void SetLibrary(const TElementLibrary* library) { library_ = library; }
    // Replaces every node with the file's categories, each with an expand
    // button. Raises EFOpenError for a file that can't be read and
    // ECategoryFile for a malformed one; either leaves the tree empty.
    void LoadCategories();
    // The element of an element node; nullptr for a category.
    const TElement* ElementOf(const QTreeWidgetItem* item) const;

private:
    void CategoryExpanding(QTreeWidgetItem* node);

    QString categories_;
    const TElementLibrary* library_ = nullptr;
};

}  // namespace kairon
