/*
 * Connects the screens' combo boxes, list widgets and views to the data layer. A db::Error is
 * shown over the widget's window instead of leaving these functions. Plain widgets get a whole
 * list from a source function. Combo boxes on a SqlListModel read rows page by page; when
 * editable, they also get a second model, queried again with a LIKE prefix on each edit, that
 * feeds a completer. end_reads_all adds a filter that pages a view's model to its end when End is
 * pressed.
 */
#include "gui/lists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>

#include "data/db.h"
#include "gui/ui.h"

namespace lists {

template <class W, class Add>
static bool replace(W* w, const std::function<QStringList()>& source, Add add) {
  try {
    // source runs before clear, so a source that throws leaves the old entries in place.
    const QStringList entries = source();
    w->clear();
    add(entries);
    return true;
  } catch (const db::Error& e) {
    ui::show_error(w->window(), e);
    return false;
  }
}

bool fill(QComboBox* box, const std::function<QStringList()>& source) {
  return replace(box, source, [box](const QStringList& e) { box->addItems(e); });
}

bool fill(QListWidget* list, const std::function<QStringList()>& source) {
  return replace(list, source, [list](const QStringList& e) { list->addItems(e); });
}

bool fill(QWidget* screen, gui::SqlListModel* model, gui::SqlListModel::Query query) {
  try {
    model->set_query(std::move(query));
    return true;
  } catch (const db::Error& e) {
    ui::show_error(screen, e);
    return false;
  }
}

// The backslash is escaped first so the backslashes added for % and _ are not doubled: "50%_a\b"
// becomes "50\%\_a\\b%".
static QString like_prefix(const QString& text) {
  QString p = text;
  p.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
      .replace(QLatin1Char('%'), QLatin1String("\\%"))
      .replace(QLatin1Char('_'), QLatin1String("\\_"));
  return p + QLatin1Char('%');
}

void use_model(QComboBox* box, gui::SqlListModel* model, Completions completions) {
  // Sizing to the contents would read every entry.
  if (box->sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (box->minimumContentsLength() == 0) box->setMinimumContentsLength(20);
  }
  box->setModel(model);
  box->setModelColumn(0);
  // Uniform item sizes spare the view from measuring every row.
  if (auto* view = qobject_cast<QListView*>(box->view())) view->setUniformItemSizes(true);
  // The box is the context object, so the connection ends when the box is destroyed.
  QObject::connect(model, &gui::SqlListModel::read_failed, box,
                   [box](const QString& message) { ui::show_error(box->window(), db::Error(message)); });
  if (!box->isEditable() || !completions) return;

  // A separate model on the same connection keeps typing from querying the box's own list again.
  auto* offered = new gui::SqlListModel(*model->connection(), box);
  auto* completer = new QCompleter(offered, box);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  if (auto* view = qobject_cast<QListView*>(completer->popup())) view->setUniformItemSizes(true);
  // The offers are read before the completer filters them (textEdited comes first).
  QObject::connect(box->lineEdit(), &QLineEdit::textEdited, offered, [box, offered, completions](const QString& text) {
    // Emptied text leaves the offers from the last query.
    if (text.isEmpty()) return;
    try {
      // The statement is built for this connection on each edit, and the typed text is bound as
      // the one LIKE pattern.
      offered->set_query({completions(*offered->connection()), {like_prefix(text)}, {}, {}});
    } catch (const db::Error& e) {
      ui::show_error(box->window(), e);
    }
  });
  box->setCompleter(completer);
}

namespace {

class EndReadsAll : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    // Ctrl+End reports Key_End as well, so both keys read every page before the view moves.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_End)
      if (auto* view = qobject_cast<QAbstractItemView*>(o); view && view->model()) {
        QAbstractItemModel* m = view->model();
        while (m->canFetchMore({})) m->fetchMore({});
      }
    // Returning false lets the view still handle the key itself.
    return false;
  }
};

}  // namespace

// The filter is parented to the view, so it is destroyed with it.
void end_reads_all(QAbstractItemView* view) { view->installEventFilter(new EndReadsAll(view)); }

}  // namespace lists
