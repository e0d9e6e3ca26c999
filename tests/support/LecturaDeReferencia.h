#pragma once
// A reading of a text by the company server's lexical rules, written apart from the program's own
// readers so that each can hold the other: nested block comments, "--" to a CR or LF, money
// literals that a word may follow ("$1DELETE" is "$1" and DELETE), bracketed and double-quoted
// names with their doubled closers, N'...' texts, binary and real literals, and GO lines. Where the
// server's own reading is wider than the program may trust (other blanks, other letters), this one
// takes the server's side.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct TokenDeReferencia {
    enum Clase { Palabra, Texto, Nombre, Numero, Moneda, Signo, Otro };
    Clase clase;
    qsizetype desde;
    qsizetype hasta;  // past its last character
    QString texto;
};

struct LecturaDeReferencia {
    QList<TokenDeReferencia> tokens;
    bool conLineaGo = false;
};

inline LecturaDeReferencia LeerPorReglasDelServidor(const QString& s) {
    LecturaDeReferencia r;
    const qsizetype n = s.size();
    const auto at = [&](qsizetype i) { return i < n ? s[i] : QChar(); };
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto letra = [](QChar c) { return c.isLetter() || c == u'_' || c == u'@' || c == u'#'; };

    // GO lines, by lines alone: the tools split the batch before the server reads a character.
    for (const QString& linea : QString(s).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
        const QString t = linea.trimmed();
        if (t.size() >= 2 && t.left(2).compare("GO", Qt::CaseInsensitive) == 0 &&
            (t.size() == 2 || !(letra(t[2]) || digito(t[2]) || t[2] == u'$')))
            r.conLineaGo = true;
    }

    enum Estado { Fuera, EnComentario };
    Estado estado = Fuera;
    int profundidad = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (estado == EnComentario) {
            if (c == u'*' && at(i + 1) == u'/') {
                i += 2;
                if (--profundidad == 0) estado = Fuera;
            } else if (c == u'/' && at(i + 1) == u'*') {
                i += 2;
                ++profundidad;
            } else {
                ++i;
            }
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'/' && at(i + 1) == u'*') {
            estado = EnComentario;
            profundidad = 1;
            i += 2;
            continue;
        }
        if (c == u'-' && at(i + 1) == u'-') {
            while (i < n && s[i] != u'\n' && s[i] != u'\r') ++i;
            continue;
        }
        TokenDeReferencia t{TokenDeReferencia::Otro, i, i + 1, {}};
        const auto entreComillas = [&](qsizetype abre, QChar cierre) {
            qsizetype j = abre + 1;
            for (; j < n; ++j) {
                if (s[j] != cierre) continue;
                if (at(j + 1) == cierre) {
                    ++j;
                    continue;
                }
                return j + 1;
            }
            return n;
        };
        if (c == u'\'') {
            t = {TokenDeReferencia::Texto, i, entreComillas(i, u'\''), {}};
        } else if ((c == u'N' || c == u'n') && at(i + 1) == u'\'') {
            t = {TokenDeReferencia::Texto, i, entreComillas(i + 1, u'\''), {}};
        } else if (c == u'[') {
            t = {TokenDeReferencia::Nombre, i, entreComillas(i, u']'), {}};
        } else if (c == u'"') {
            t = {TokenDeReferencia::Nombre, i, entreComillas(i, u'"'), {}};
        } else if (c == u'$') {
            qsizetype j = i + 1;
            while (digito(at(j)) || at(j) == u'.') ++j;
            t = {TokenDeReferencia::Moneda, i, j, {}};
        } else if (c == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X')) {
            qsizetype j = i + 2;
            while (QStringLiteral("0123456789abcdefABCDEF").contains(at(j)) && j < n) ++j;
            t = {TokenDeReferencia::Numero, i, j, {}};
        } else if (digito(c) || (c == u'.' && digito(at(i + 1)))) {
            qsizetype j = i;
            while (digito(at(j))) ++j;
            if (at(j) == u'.')
                for (++j; digito(at(j));) ++j;
            if (at(j) == u'e' || at(j) == u'E') {
                ++j;
                if (at(j) == u'+' || at(j) == u'-') ++j;
                while (digito(at(j))) ++j;
            }
            t = {TokenDeReferencia::Numero, i, j, {}};
        } else if (letra(c)) {
            qsizetype j = i + 1;
            while (j < n && (letra(s[j]) || digito(s[j]) || s[j] == u'$')) ++j;
            t = {TokenDeReferencia::Palabra, i, j, {}};
        } else if (QStringLiteral("+-*/%=<>!|&^~:(),.;").contains(c)) {
            t.clase = TokenDeReferencia::Signo;
        }
        t.texto = s.mid(t.desde, t.hasta - t.desde);
        r.tokens.append(t);
        i = t.hasta;
    }
    return r;
}

// Words that begin a statement or hand a text elsewhere: in a read, none may stand where the
// server reads a word of the statement, save SELECT leading it (or opening a subquery, an arm of a
// set operation or the query of a common table expression) and a name after a ".".
inline bool LecturaDeReferenciaEsUnaConsulta(const LecturaDeReferencia& l) {
    static const QSet<QString> prohibidas{
        "ADD",      "ALTER",     "BACKUP",   "BEGIN",     "BREAK",       "BULK",          "CHECKPOINT",
        "CLOSE",    "COMMIT",    "CONTINUE", "CREATE",    "DBCC",        "DEALLOCATE",    "DECLARE",
        "DELETE",   "DENY",      "DISABLE",  "DROP",      "DUMP",        "ENABLE",        "EXEC",
        "EXECUTE",  "FETCH",     "GET",      "GO",        "GOTO",        "GRANT",         "IF",
        "INSERT",   "KILL",      "LINENO",   "LOAD",      "MERGE",       "MOVE",          "OPEN",
        "PRINT",    "RAISERROR", "READTEXT", "RECEIVE",   "RECONFIGURE", "RESTORE",       "RETURN",
        "REVERT",   "REVOKE",    "ROLLBACK", "SAVE",      "SEND",        "SET",           "SETUSER",
        "SHUTDOWN", "THROW",     "TRUNCATE", "UPDATE",    "UPDATETEXT",  "USE",           "WAITFOR",
        "WHILE",    "WRITETEXT", "INTO",     "OPENQUERY", "OPENROWSET",  "OPENDATASOURCE"};
    if (l.conLineaGo || l.tokens.isEmpty()) return false;
    qsizetype n = l.tokens.size();
    while (n > 0 && l.tokens[n - 1].texto == u";") --n;
    if (n == 0) return false;
    const QString primera = l.tokens[0].texto.toUpper();
    const bool conTablaComun = primera == u"WITH";
    if (primera != u"SELECT" && !conTablaComun) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const TokenDeReferencia& t = l.tokens[i];
        if (t.texto == u";" || t.clase == TokenDeReferencia::Otro) return false;
        if (t.clase != TokenDeReferencia::Palabra || (i > 0 && l.tokens[i - 1].texto == u".")) continue;
        const QString w = t.texto.toUpper();
        if (prohibidas.contains(w)) return false;
        if (w == u"SELECT" && i > 0) {
            const QString antes = l.tokens[i - 1].texto.toUpper();
            static const QSet<QString> abren{"(", "UNION", "ALL", "EXCEPT", "INTERSECT"};
            if (!abren.contains(antes) && !(conTablaComun && antes == u")")) return false;
        }
    }
    return true;
}

// Pieces of a generated condition: comments nested and unbalanced, every literal kind, line ends,
// every statement word, and the guarded table however it may be written.
inline QStringList PiezasDeCondicion() {
    QStringList p{"/*",
                  "*/",
                  "/* /* */",
                  "--",
                  "\r",
                  "\n",
                  "\r\n",
                  "'",
                  "''",
                  "N'",
                  "n'",
                  "[",
                  "]",
                  "]]",
                  "\"",
                  "$",
                  "$1",
                  "$0",
                  "$1.5",
                  "0x1F",
                  "0x",
                  "1e5",
                  "1.5e-3",
                  "1e",
                  "1E+",
                  ".5",
                  "12",
                  "=",
                  "<>",
                  "(",
                  ")",
                  ",",
                  ".",
                  ";",
                  " ",
                  "\t",
                  "\f",
                  "GO",
                  "\r\nGO\r\n",
                  "UNION",
                  "SELECT",
                  "MA_CUENTAS",
                  "Codigo",
                  "AND",
                  "x",
                  "*",
                  "{fn x}",
                  "`",
                  "?",
                  "\u00a0",
                  "A\u00f1o",
                  "\u0394",
                  "@v",
                  "#t",
                  "[MA_CUENTAS]",
                  "\"MA_CUENTAS\"",
                  "dbo.",
                  "@Admin_",
                  "@Admin_MA_CUENTAS",
                  "FROM"};
    const LecturaDeReferencia palabras = LeerPorReglasDelServidor(
        "ADD ALTER BACKUP BEGIN BREAK BULK CHECKPOINT CLOSE COMMIT CONTINUE CREATE "
        "DBCC DEALLOCATE DECLARE DELETE DENY DISABLE DROP DUMP ELSE ENABLE END EXEC "
        "EXECUTE FETCH GET GOTO GRANT IF INSERT INTO KILL LINENO LOAD MERGE MOVE OPEN "
        "PRINT RAISERROR READTEXT RECEIVE RECONFIGURE RESTORE RETURN REVERT REVOKE "
        "ROLLBACK SAVE SEND SET SETUSER SHUTDOWN THROW TRUNCATE UPDATE UPDATETEXT USE "
        "WAITFOR WHILE WITH WRITETEXT OPENROWSET");
    for (const TokenDeReferencia& t : palabras.tokens) p << t.texto << "$1" + t.texto;
    return p;
}
