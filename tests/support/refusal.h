#pragma once
// A trigger that makes the test's database refuse a change, on either engine.
#include <QStringList>

#include "guitest.h"

namespace testkit {

// The statements that make `event` ("before insert on T", "before update of C on T") fail with
// `message` when `condition` (on new.*) holds, or always when it is empty.
inline QStringList refusal(const QString& event, const QString& condition, const QString& message) {
  static int n = 0;
  const QString name = QStringLiteral("refuse_%1").arg(++n);
  if (!on_server())
    return {QStringLiteral("create trigger %1 %2 %3 begin select raise(abort, '%4'); end")
                .arg(name, event, condition.isEmpty() ? QString() : QStringLiteral("when ") + condition, message)};
  return {QStringLiteral("create function %1() returns trigger language plpgsql as "
                         "$$begin raise exception '%2'; end$$")
              .arg(name, message),
          QStringLiteral("create trigger %1 %2 for each row %3 execute function %1()")
              .arg(name, event, condition.isEmpty() ? QString() : QStringLiteral("when (%1)").arg(condition))};
}

// The statements that run `statement` (on new.*) for each row of `event` ("after update of C
// on T"), on either engine.
inline QStringList trigger(const QString& event, const QString& statement) {
  static int n = 0;
  const QString name = QStringLiteral("note_%1").arg(++n);
  if (!on_server()) return {QStringLiteral("create trigger %1 %2 begin %3; end").arg(name, event, statement)};
  return {QStringLiteral("create function %1() returns trigger language plpgsql as "
                         "$$begin %2; return new; end$$")
              .arg(name, statement),
          QStringLiteral("create trigger %1 %2 for each row execute function %1()").arg(name, event)};
}

}  // namespace testkit
