#include "outside/ado/LexicoServidor.h"

namespace ado {

namespace {

using Tipo = PiezaDelServidor::Tipo;

bool EsDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool EsHexa(QChar c) {
    return EsDigito(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Letters of the server's names: the basic Latin ones and those of Latin-1. Other letters are
// left unknown rather than guessed.
bool EsLetra(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
           (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7);
}

bool IniciaNombre(QChar c) {
    return EsLetra(c) || c == u'_' || c == u'@' || c == u'#';
}

bool SigueEnNombre(QChar c) {
    return IniciaNombre(c) || EsDigito(c) || c == u'$';
}

bool EsBlanco(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Just past a quoted run opened at `i`; a doubled closer stays inside; unclosed, the text's end.
qsizetype FinDeComillas(QStringView s, qsizetype i, QChar cierre) {
    for (++i; i < s.size(); ++i) {
        if (s[i] != cierre) continue;
        if (i + 1 < s.size() && s[i + 1] == cierre) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return s.size();
}

// Just past the block comment opened at `i`: every "/*" inside opens one more level.
qsizetype FinDeComentario(QStringView s, qsizetype i) {
    int nivel = 0;
    while (i < s.size()) {
        if (s[i] == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            ++nivel;
            i += 2;
        } else if (s[i] == u'*' && i + 1 < s.size() && s[i + 1] == u'/') {
            i += 2;
            if (--nivel == 0) return i;
        } else {
            ++i;
        }
    }
    return s.size();
}

qsizetype FinDeDigitos(QStringView s, qsizetype i) {
    while (i < s.size() && EsDigito(s[i])) ++i;
    return i;
}

// A number at `i`: 0x... binary, or digits with a fraction and an exponent. An "e" without its
// digits is a reading the program cannot be sure of: unknown.
PiezaDelServidor Numero(QStringView s, qsizetype i) {
    PiezaDelServidor p{Tipo::Numero, i, i};
    const qsizetype n = s.size();
    if (s[i] == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        p.fin = i + 2;
        while (p.fin < n && EsHexa(s[p.fin])) ++p.fin;
        return p;
    }
    qsizetype j = FinDeDigitos(s, i);
    if (j < n && s[j] == u'.') j = FinDeDigitos(s, j + 1);
    if (j < n && (s[j] == u'e' || s[j] == u'E')) {
        qsizetype k = j + 1;
        if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
        if (k < n && EsDigito(s[k]))
            j = FinDeDigitos(s, k);
        else
            return {Tipo::Desconocido, i, k};
    }
    p.fin = j;
    return p;
}

// "$" and the amount after it; a "$" without digits is no token the program knows.
PiezaDelServidor Moneda(QStringView s, qsizetype i) {
    qsizetype j = FinDeDigitos(s, i + 1);
    if (j == i + 1) return {Tipo::Desconocido, i, i + 1};
    if (j < s.size() && s[j] == u'.') j = FinDeDigitos(s, j + 1);
    return {Tipo::Moneda, i, j};
}

// The token that starts at `i` (no blank, no comment).
PiezaDelServidor Token(QStringView s, qsizetype i) {
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'') return {Tipo::Texto, i, FinDeComillas(s, i, u'\'')};
    if ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'')
        return {Tipo::Texto, i, FinDeComillas(s, i + 1, u'\'')};
    if (c == u'[') return {Tipo::Nombre, i, FinDeComillas(s, i, u']')};
    if (c == u'"') return {Tipo::Nombre, i, FinDeComillas(s, i, u'"')};
    if (EsDigito(c) || (c == u'.' && i + 1 < n && EsDigito(s[i + 1]))) return Numero(s, i);
    if (c == u'$') return Moneda(s, i);
    if (IniciaNombre(c)) {
        qsizetype j = i + 1;
        while (j < n && SigueEnNombre(s[j])) ++j;
        return {Tipo::Palabra, i, j};
    }
    if (QStringView(u"+-*/%=<>!|&^~:(),.;").contains(c)) return {Tipo::Signo, i, i + 1};
    return {Tipo::Desconocido, i, i + 1};
}

// A line whose first word is GO: the server's tools end the batch there.
bool HayLineaGo(QStringView s) {
    bool inicioDeLinea = true;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\r' || c == u'\n') {
            inicioDeLinea = true;
            continue;
        }
        if (!inicioDeLinea) continue;
        if (c.isSpace()) continue;  // the tools trim every blank, form feeds and vertical tabs too
        inicioDeLinea = false;
        if ((c == u'G' || c == u'g') && i + 1 < s.size() && (s[i + 1] == u'O' || s[i + 1] == u'o') &&
            (i + 2 == s.size() || !SigueEnNombre(s[i + 2])))
            return true;
    }
    return false;
}

}  // namespace

LecturaDelServidor LeerComoElServidor(QStringView s) {
    LecturaDelServidor r;
    r.lotePartido = HayLineaGo(s);
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (EsBlanco(c)) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\r' && s[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            i = FinDeComentario(s, i);
        } else {
            const PiezaDelServidor p = Token(s, i);
            r.piezas.append(p);
            i = p.fin;
        }
    }
    return r;
}

}  // namespace ado
