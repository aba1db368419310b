precision highp float;

varying vec2 v_uv;
varying vec4 v_color;
uniform sampler2D u_texture;

const vec3 kLuminance = vec3(0.2126, 0.7152, 0.0722);

void main() {
    vec4 color = texture2D(u_texture, v_uv) * v_color;
    gl_FragColor = vec4(vec3(dot(color.rgb, kLuminance)), color.a);
}
