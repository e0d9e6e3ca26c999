#pragma once
// What the program hands the ODBC driver manager: while a capture lives, every statement text that
// reaches SQLExecDirectW is kept, and the driver runs the capture's stand-in instead (a server of
// the test's own, answering every statement alike). Without a capture the call goes on untouched.
#include <QString>
#include <QStringList>

class CapturaOdbc {
  public:
    explicit CapturaOdbc(QString sustituta);
    ~CapturaOdbc();
    CapturaOdbc(const CapturaOdbc&) = delete;
    CapturaOdbc& operator=(const CapturaOdbc&) = delete;

    const QStringList& sentencias() const { return sentencias_; }
    void anotar(const QString& sentencia) { sentencias_ << sentencia; }
    const QString& sustituta() const { return sustituta_; }

  private:
    QString sustituta_;
    QStringList sentencias_;
};
