// zelqua-passwd USERID: sets the sign-in password of the employee USERID in kelvash.db of the
// program folder (ZELQUA_HOME, else this program's folder). The password is read from standard
// input (one line; typed without echo on a terminal) and stored only as an argon2id hash.
#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>
#include <string>

#include "data/connection.h"
#include "data/db.h"
#include "shell/password.h"

namespace {

// One line of standard input without its line end; echo is off while a terminal types it.
bool read_line(const char* prompt, std::string& out) {
  const bool tty = isatty(STDIN_FILENO);
  termios saved{};
  if (tty) {
    std::fprintf(stderr, "%s", prompt);
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  out.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
    out.push_back(static_cast<char>(c));
    any = true;
  }
  if (!out.empty() && out.back() == '\r') out.pop_back();
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fprintf(stderr, "\n");
  }
  return any || c == '\n';
}

void wipe(std::string& s) {
  if (!s.empty()) sodium_memzero(s.data(), s.size());
  s.clear();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelqua-passwd USERID   (the password is read from standard input)\n");
    return 2;
  }
  if (sodium_init() < 0) {
    std::fprintf(stderr, "zelqua-passwd: libsodium could not be initialised\n");
    return 1;
  }
  const QString userid = QString::fromLocal8Bit(argv[1]).trimmed();
  if (userid.isEmpty()) {
    std::fprintf(stderr, "zelqua-passwd: the user id is empty\n");
    return 2;
  }

  std::string first, second;
  if (!read_line("New password: ", first)) {
    std::fprintf(stderr, "zelqua-passwd: no password given\n");
    return 1;
  }
  if (isatty(STDIN_FILENO)) {
    read_line("Repeat password: ", second);
    const bool same = first == second;
    wipe(second);
    if (!same) {
      wipe(first);
      std::fprintf(stderr, "zelqua-passwd: the passwords differ; nothing changed\n");
      return 1;
    }
  }
  QString plain = QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size()));
  wipe(first);
  // The login refuses a password that is empty after removing surrounding blanks.
  if (plain.trimmed().isEmpty()) {
    std::fprintf(stderr, "zelqua-passwd: the password is empty\n");
    return 1;
  }
  const QString hash = password::hash(plain);
  plain.fill(QChar(u' '));
  if (hash.isEmpty()) {
    std::fprintf(stderr, "zelqua-passwd: the password could not be hashed\n");
    return 1;
  }

  db::Connection cn(db::kMainDatabase, QStringLiteral("zelqua-passwd"));
  if (!cn.open()) {
    std::fprintf(stderr, "zelqua-passwd: cannot open %s in the program folder\n", qPrintable(db::kMainDatabase));
    return 1;
  }
  try {
    QSqlQuery q = db::run(cn.cn(), QStringLiteral("update emptable set Password = ? where userid = ?"), {hash, userid});
    if (q.numRowsAffected() < 1) {
      std::fprintf(stderr, "zelqua-passwd: no employee has the user id %s\n", qPrintable(userid));
      return 1;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zelqua-passwd: %s\n", qPrintable(e.text()));
    return 1;
  }
  std::printf("Password set for %s.\n", qPrintable(userid));
  return 0;
}
