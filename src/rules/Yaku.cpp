#include "rules/Yaku.h"

#include "rules/Fuda.h"
#include "rules/FudaList.h"
#include "rules/Torifuda.h"

namespace koikoi {

void Yaku::Clear() {
    monsuu = 0;
    for (auto& info : _yaku) {
        info.monsuu = 0;
        info.fuda.clear();
    }
}

void Yaku::SumMonsuu() {
    monsuu = 0;
    for (const auto& info : _yaku) monsuu += info.monsuu;
}

void Yaku::CheckYaku(const Torifuda& torifuda, bool tsukiHana) {
    Clear();

    // Lights: the rain light spoils three lights and lowers four.
    const int lights = torifuda.HikariCount();
    const bool rain = torifuda.Ame() != -1;
    int lightPoints = 0;
    if (!rain)
        lightPoints = lights == 3 ? 5 : lights == 4 ? 8 : 0;
    else
        lightPoints = lights == 4 ? 7 : lights == 5 ? 10 : 0;
    if (lightPoints > 0) {
        auto& entry = _yaku[Hikari];
        entry.monsuu = lightPoints;
        for (int i = 0; i < lights; ++i) entry.fuda.push_back(torifuda.GetHikariFuda(i));
    }

    // Sake yaku, only under the house rule.
    if (tsukiHana && torifuda.IsHasSakazuki()) {
        if (torifuda.IsHasTsuki()) {
            _yaku[Tsukimi].monsuu = 5;
            _yaku[Tsukimi].fuda.push_back(torifuda.Tsuki());
            _yaku[Tsukimi].fuda.push_back(torifuda.Sakazuki());
        }
        if (torifuda.IsHasSakura()) {
            _yaku[Hanami].monsuu = 5;
            _yaku[Hanami].fuda.push_back(torifuda.Sakura());
            _yaku[Hanami].fuda.push_back(torifuda.Sakazuki());
        }
    }

    // Ribbons.
    const int ribbons = torifuda.TansatsuCount();
    if (ribbons >= 3) {
        FudaVector red, blue, plain;
        for (int i = 0; i < ribbons; ++i) {
            const int card = torifuda.GetTansatsuFuda(i);
            if (Fuda::Has(card, Fuda::YakuFlag::Akatan))
                red.push_back(card);
            else if (Fuda::Has(card, Fuda::YakuFlag::Aotan))
                blue.push_back(card);
            else
                plain.push_back(card);
            _yaku[Tan].fuda.push_back(card);
        }
        _yaku[Akatan].fuda = red;
        _yaku[Aotan].fuda = blue;
        const int a = red.size(), b = blue.size(), p = plain.size();
        auto fill = [](FudaVector& out, const FudaVector& x, const FudaVector& y, const FudaVector& z) {
            out.clear();
            for (int c : x) out.push_back(c);
            for (int c : y) out.push_back(c);
            for (int c : z) out.push_back(c);
        };
        if (a == 3 && b == 3) {
            _yaku[AkaAotan].monsuu = 10 + p;
            fill(_yaku[AkaAotan].fuda, plain, blue, red);
        } else if (a == 3) {
            _yaku[Akatan].monsuu = 5 + p + b;
            fill(_yaku[Akatan].fuda, red, blue, plain);
        } else if (b == 3) {
            _yaku[Aotan].monsuu = 5 + p + a;
            fill(_yaku[Aotan].fuda, blue, red, plain);
        }
        if (ribbons >= 5) _yaku[Tan].monsuu = ribbons - 4;
    }

    // Animals.
    const int animals = torifuda.TaneCount();
    if (animals >= 3) {
        FudaVector others;
        for (int i = 0; i < animals; ++i) {
            const int card = torifuda.GetTaneFuda(i);
            if (Fuda::Has(card, Fuda::YakuFlag::Inoshikachou))
                _yaku[Inoshika].fuda.push_back(card);
            else
                others.push_back(card);
            _yaku[Tane].fuda.push_back(card);
        }
        if (torifuda.InoshikaCount() == 3) {
            auto& entry = _yaku[Inoshika];
            entry.monsuu = 5 + others.size();
            entry.fuda.clear();
            for (int c : {24, 36, 20}) entry.fuda.push_back(c);  // boar, deer, butterflies
            for (int c : others) entry.fuda.push_back(c);
        }
        if (animals >= 5) _yaku[Tane].monsuu = animals - 4;
    }

    // Plain cards; the sake cup always counts as one.
    const int plainCount = torifuda.KasuCount() + (torifuda.IsHasSakazuki() ? 1 : 0);
    if (plainCount >= 10) {
        auto& entry = _yaku[Kasu];
        entry.monsuu = plainCount - 9;
        if (torifuda.IsHasSakazuki()) entry.fuda.push_back(torifuda.Sakazuki());
        for (int i = 0; i < torifuda.KasuCount(); ++i) entry.fuda.push_back(torifuda.GetKasuFuda(i));
    }

    SumMonsuu();
}

bool Yaku::CheckTefudaYaku(const FudaList& tefuda) {
    Clear();
    if (tefuda.GetCount() != 8) return false;
    int months[13] = {};
    for (int s = 0; s < 8; ++s) {
        const int card = tefuda.GetFuda(s);
        const int m = Fuda::GetMonth(card);
        if (++months[m] == 4 && m != 0) {
            auto& entry = _yaku[Teshi];
            entry.monsuu = 6;
            for (int t = 0; t < 8; ++t)
                if (Fuda::GetMonth(tefuda.GetFuda(t)) == m) entry.fuda.push_back(tefuda.GetFuda(t));
            SumMonsuu();
            return true;
        }
    }
    for (int m = 1; m <= 12; ++m)
        if (months[m] != 0 && months[m] != 2) return false;
    if (months[0] != 0) return false;
    auto& entry = _yaku[Kuttuki];
    entry.monsuu = 6;
    int first[13];
    for (int& f : first) f = -1;
    for (int s = 0; s < 8; ++s) {
        const int card = tefuda.GetFuda(s);
        const int m = Fuda::GetMonth(card);
        if (first[m] == -1) {
            first[m] = card;
        } else {
            entry.fuda.push_back(first[m]);
            entry.fuda.push_back(card);
        }
    }
    SumMonsuu();
    return true;
}

}  // namespace koikoi
