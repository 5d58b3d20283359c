#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    double height = 0.0;
    double weight = 0.0;
    double bmi;

    printf("体重(kg)>");
    scanf("%lf", &weight);
    printf("身長(cm)>");
    scanf("%lf", &height);
    // The height is in centimetres: 10000 turns it into metres squared.
    bmi = 10000.0 * weight / (height * height);
    // The class comes from the exact index; only the print rounds it.
    if (bmi < 18.5) {
        printf("%4.1f やせ\n", bmi);
    } else if (bmi < 25.0) {
        printf("%4.1f 適正\n", bmi);
    } else if (bmi < 30.0) {
        printf("%4.1f 肥満（１度）\n", bmi);
    } else if (bmi < 35.0) {
        printf("%4.1f 肥満（２度）\n", bmi);
    } else if (bmi < 40.0) {
        printf("%4.1f 肥満（３度）\n", bmi);
    } else {
        printf("%4.1f 肥満（４度）\n", bmi);
    }
    return 0;
}
