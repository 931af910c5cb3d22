// Pearson's chi-square test of counts against the counts their chances predict.
#pragma once

namespace karunemo::tally {

// The chance that chi-square with `degrees` degrees of freedom (1 or more) reaches `value` or
// more: the upper tail, from the closed forms over exp and erfc that whole degrees of freedom
// have.
double chiSquareSurvival(double value, int degrees);

}  // namespace karunemo::tally
