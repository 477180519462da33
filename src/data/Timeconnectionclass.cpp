#include "data/Timeconnectionclass.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTextStream>
#include <cstdlib>

#include "common/program_folder.h"
#include "common/ui.h"
#include "data/db.h"

Timeconnectionclass::Timeconnectionclass(const QString& owner) : conn_(db::kMainDatabase, owner) {}

std::function<void()>& Timeconnectionclass::end_program() {
  static std::function<void()> f = [] { std::exit(1); };
  return f;
}

void Timeconnectionclass::Conopen() {
  inv = 0;
  if (!conn_.open()) {
    ui::info(nullptr, QStringLiteral("Database Server may not be Running or Wrong Parameters for "
                                     "UserId,PassWord or Service"));
    inv = -1;
    end_program()();
  }
}

void Timeconnectionclass::open_if_closed() {
  if (!isOpen()) Conopen();
}

// Sequential text items: separated by commas or line ends, optionally in double quotes.
static QStringList read_items(const QString& text) {
  QStringList items;
  QString cur;
  bool quoted = false;
  for (const QChar c : text) {
    if (c == u'"') quoted = !quoted;
    else if (!quoted && c == u'\r') continue;  // a CR of a CRLF line end
    else if (!quoted && (c == u',' || c == u'\n')) {
      items << cur.trimmed();
      cur.clear();
    } else cur += c;
  }
  if (!cur.trimmed().isEmpty()) items << cur.trimmed();
  return items;
}

QVariant Timeconnectionclass::ComputerName() {
  QString server;
  QFile f(app::program_file(QStringLiteral("servername.cfg")));
  if (f.exists() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    const QStringList items = read_items(QTextStream(&f).readAll());
    SrUid = items.value(0);
    SrPwd = items.value(1);
    server = items.value(2);
  }
  servername = server;
  return {};
}

void Timeconnectionclass::fill(const std::function<void()>& clear,
                               const std::function<void(const QString&)>& add, const QString& sql,
                               bool add_new, bool skip_empty) {
  try {
    QSqlQuery q = db::run(cn(), sql);
    clear();
    if (add_new) add(QStringLiteral("Add New"));
    while (q.next()) {
      const QVariant v = q.value(0);
      if (skip_empty && (v.isNull() || v.toString().isEmpty())) continue;
      add(v.isNull() ? QString() : v.toString());
    }
  } catch (const db::Error& e) {
    db::show_error(nullptr, e);
  }
}

void Timeconnectionclass::Tasknames(QComboBox* cbo, const QString& want) {
  fill([cbo] { cbo->clear(); }, [cbo](const QString& s) { cbo->addItem(s); },
       QStringLiteral("select fqv_ep_Task from Tqvep_Task_master order by rowid"), want.isEmpty(), true);
}

void Timeconnectionclass::Phasenames(QComboBox* cbo, const QString&) {
  fill([cbo] { cbo->clear(); }, [cbo](const QString& s) { cbo->addItem(s); },
       QStringLiteral("select distinct fqv_ep_Phase from Tqvep_Task_master where fqv_ep_prjtype = 'SDP'"),
       false, true);
}

void Timeconnectionclass::projectid(QComboBox* cbo, const QString&) {
  fill([cbo] { cbo->clear(); }, [cbo](const QString& s) { cbo->addItem(s); },
       QStringLiteral("select fqv_ep_project_id from project order by rowid"), false, false);
}

void Timeconnectionclass::projectnames_list(QComboBox* cbo, const QString& want) {
  fill([cbo] { cbo->clear(); }, [cbo](const QString& s) { cbo->addItem(s); },
       QStringLiteral("select fqv_ep_project_name from project order by rowid"), want.isEmpty(), false);
}

void Timeconnectionclass::projectnames_list(QListWidget* list, const QString& want) {
  fill([list] { list->clear(); }, [list](const QString& s) { list->addItem(s); },
       QStringLiteral("select fqv_ep_project_name from project order by rowid"), want.isEmpty(), false);
}

AccessClass::AccessClass(const QString& owner) : conn_(db::kReportsDatabase, owner) {}

void AccessClass::Conopen() {
  if (!conn_.open())
    ui::info(nullptr, QStringLiteral("Data base server may be not running or wrong parameters for "
                                     "user id,password or service"));
}

void AccessClass::open_if_closed() {
  if (!isOpen()) Conopen();
}
